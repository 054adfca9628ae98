// Where the raw printer's bytes go: a file, a printer device or a CUPS queue
// that takes them as a raw job. Every failure comes back with a sentence for
// the user that names the destination and the system's reason.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace corvane::reports {

struct DestinationError {
    int code = 0;     // errno, or EIO when the print system gave no errno
    QString message;  // for the user, in Portuguese
};

class RawDestination {
public:
    virtual ~RawDestination() = default;
    // Writes every byte; false with the error when it cannot.
    virtual bool write(const QByteArray& bytes, DestinationError& error) = 0;
    // Ends the output (a queue's job is then submitted); false with the error.
    virtual bool close(DestinationError& error) = 0;
};

// Opens what the name stands for: a printer port through its configured
// destination (see printer_ports.h), or else a file, created or emptied.
// Null with the error when it cannot be opened.
std::unique_ptr<RawDestination> openRawDestination(const QString& name,
                                                   const QString& workingFolder,
                                                   DestinationError& error);

}  // namespace corvane::reports
