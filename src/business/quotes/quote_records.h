// The writes of the quote screens on the shared tables ORC (quotes) and IOR
// (their lines), sound with several stations at work on one quote.
//
// Every change to a quote or to its lines is made while the quote's own
// record is locked: two stations adding lines to one quote take turns, and a
// quote finished, cancelled or deleted on another station is seen as it now
// is before anything is written. The next line number and the quote's total
// are read from the table under that lock, never from a screen's memory. A
// lock held by another station is waited for a moment (its writes are
// brief); after that the change is given up and nothing is written.
//
// Nothing here shows anything; the tables are reached by alias in the
// workspace given.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "business/quotes/money.h"

namespace corvane::engine {
class WorkArea;
class Workspace;
}  // namespace corvane::engine

namespace corvane::quotes {

// Line numbers have three digits.
inline constexpr int kLastLineNumber = 999;

enum class Result {
    Done,
    Gone,      // the quote is no longer in the table
    LineGone,  // the line was removed meanwhile
    Locked,    // another station kept it locked
    NotOpen,   // the quote's status no longer lets its lines change
    Full,      // the quote already has line 999
    TooLarge,  // the quote's total would not fit ORC_Total
    Refused,   // the mode's status gate refused (see the verdict's refusal)
    Failed,    // the table refused a write (the error report has it)
};

struct Header {
    QString code;  // zero-padded to 10 digits when saved
    QDate date;
    QDate deadline;
    QString client;  // 6 characters, or blank: a quote may have no client
};

struct NewLine {
    QString item;
    std::int64_t quantityThousandths = 0;
    std::int64_t valueCents = 0;
};

// A change to a quote's lines and what the table holds afterwards, done or
// not.
struct LineChange {
    Result result = Result::Failed;
    QString sequence;  // the number given to the line added
    Amount total;      // the quote's lines, summed exactly
    QString status;    // the quote's status as found under its lock
};

struct Verdict {
    Result result = Result::Failed;
    QString refusal;  // Refused: the gate's message
};

// Asked under the quote's lock with its status as stored then; a message
// refuses the change.
using Gate = std::function<std::optional<QString>(const QString& status)>;

// IOR on tag 2 (descending) limited to the quote's lines, newest first, at
// the top. Every line operation below leaves IOR so.
void showLines(engine::WorkArea& lines, const QString& code);

// The number of the view's newest line; 0 without lines.
int lastLineNumber(engine::WorkArea& lines);

// The current line's total.
Amount lineAmount(engine::WorkArea& lines);

// The lines of the current IOR view, summed exactly (TOTAL_ORC); the view
// is back at its top afterwards.
Amount TOTAL_ORC(engine::WorkArea& lines);

// A new quote of status "A". A code taken meanwhile by another station (or
// not fitting 10 digits) is replaced by the next free one, and `renumbered`
// says so; header.code is the code saved.
Result addHeader(engine::Workspace& ws, Header& header, bool& renumbered);

// Date, deadline and client of an existing quote.
Verdict changeHeader(engine::Workspace& ws, const Header& header, const Gate& gate);

// Adds the line under the next number: one above both the quote's newest
// line in the table and `lastUsed` (the screen's own counter, so that a
// number removed on this screen is not given again).
LineChange addLine(engine::Workspace& ws, const QString& code, const NewLine& line, int lastUsed);

// Adds the lines in their order under consecutive numbers, the first chosen
// as addLine chooses it, in one hold of the quote's lock: no other station's
// line comes between them. Nothing is added when they would not all fit
// (Full, TooLarge); `sequence` is the number given to the last one.
LineChange addLines(engine::Workspace& ws, const QString& code, const std::vector<NewLine>& lines,
                    int lastUsed);

// Removes the line of that record number, which must belong to the quote.
LineChange removeLine(engine::Workspace& ws, const QString& code, std::uint32_t record);

// Sets ORC_Situ.
Verdict changeStatus(engine::Workspace& ws, const QString& code, const QString& status,
                     const Gate& gate);

// The quote and every one of its lines, marked deleted.
Result deleteQuote(engine::Workspace& ws, const QString& code);

// ORC_OBS; the field keeps the first 300 characters.
Result saveObservation(engine::Workspace& ws, const QString& code, const QString& text);

}  // namespace corvane::quotes
