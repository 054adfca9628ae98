// What the quote screens say when a write on a quote is not carried out:
// the table's state is told as it was found, so that a user on one station
// learns what another station did.
#pragma once

#include <QString>

#include "business/quotes/quote_records.h"

namespace corvane::quotes {

// The code asked for was taken meanwhile: the quote was saved under this one.
void sayNewCode(const QString& code);
// Another station kept the quote locked: nothing was written.
void sayLocked();
// The table refused the write.
void sayFailed();

// A line that was not added (adding) or removed: the quote's state as found.
void sayLineRefused(const LineChange& change, bool adding);

}  // namespace corvane::quotes
