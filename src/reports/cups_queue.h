// A CUPS print queue taking the bytes unchanged as one raw job.
#pragma once

#include "reports/raw_destination.h"

#include <QStringList>

namespace corvane::reports {

// Creates the job on the queue; null with the error when the queue does not
// exist or refuses it. `shownName` is how the message names the destination.
std::unique_ptr<RawDestination> openCupsQueue(const QString& queue, const QString& title,
                                              const QString& shownName,
                                              DestinationError& error);

// The print queues the print system knows, by name; empty when it cannot be
// reached.
QStringList cupsQueueNames();

}  // namespace corvane::reports
