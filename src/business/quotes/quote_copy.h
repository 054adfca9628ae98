// A new quote made from an existing one: the same client, remark and lines
// (each with the original's quantity and unit value, not the item's price
// of today), dated the day given and open. Its deadline lies as many days
// after its date as the original's did.
//
// The original is read under its own lock, so that no line another station
// is adding at that moment is half seen. The copy is written as the quote
// screen writes a new quote: its code checked and taken under the table's
// file lock, then its lines numbered from "001" under the new quote's lock
// in one go. A copy that cannot be completed is taken back.
#pragma once

#include <QDate>
#include <QString>

#include "business/quotes/quote_records.h"

namespace corvane::engine {
class Workspace;
}

namespace corvane::quotes {

struct QuoteCopy {
    // Gone: the original is no longer in the table; Locked: another station
    // held it, or kept the quote table busy; nothing was written then.
    Result result = Result::Failed;
    Header header;            // the copy as saved
    bool renumbered = false;  // the code asked for was taken meanwhile
};

// The deadline of a copy dated `date`: an original without a deadline gives
// none, one without a date gives the copy's date.
QDate shiftedDeadline(const QDate& originalDate, const QDate& originalDeadline, const QDate& date);

// Copies the quote of `original` under the code `code` (the next free one
// when that is taken, as for any new quote) dated `date`.
QuoteCopy copyQuote(engine::Workspace& ws, const QString& original, const QString& code,
                    const QDate& date);

}  // namespace corvane::quotes
