/*
 * Copies a quote by reading the original's header, remark and lines under the original's lock into
 * a private Original. It then writes the copy through quote_records' own writers: addHeader, then
 * saveObservation, then addLines. Each writer takes the new quote's lock itself. The first write
 * that fails stops the chain, and the partial copy is deleted.
 */
#include "business/quotes/quote_copy.h"

#include <algorithm>
#include <vector>

#include "data/engine/workspace.h"
#include "data/text_seek.h"
#include "business/quotes/table_dates.h"
#include "business/registers/record_operations.h"

namespace corvane::quotes {
namespace {

using registers::Outcome;

constexpr int kCodeWidth = 10;

struct Original {
    Header header;
    QString observation;
    std::vector<NewLine> lines;  // oldest first
};

// The quote and its lines as they stand while the quote is locked: lines
// are only added or removed under that lock.
Outcome readOriginal(engine::Workspace& ws, const QString& code, Original& out) {
    engine::WorkArea* quotes = ws.area("ORC");
    engine::WorkArea* lines = ws.area("IOR");
    if (!quotes || !lines) return Outcome::Failed;
    // out.lines is cleared before it is filled, so a later run of this lambda never adds to lines
    // left by an earlier one.
    return registers::patiently([&] {
        quotes->setOrder(1);
        if (!data::seekWhole(*quotes, code.toStdString(), kCodeWidth)) return Outcome::NotFound;
        if (!quotes->rlock()) return Outcome::Locked;
        // Deleted between the seek and the lock.
        const bool gone = quotes->deleted();
        if (!gone) {
            out.header = {code, screenDate(quotes->date("ORC_Data")),
                          screenDate(quotes->date("ORC_Prazo")),
                          QString::fromStdString(quotes->text("ORC_CodCli"))};
            out.observation = QString::fromStdString(quotes->text("ORC_OBS"));
            out.lines.clear();
            showLines(*lines, code);
            for (; !lines->eof(); lines->skip())
                out.lines.push_back({QString::fromStdString(lines->text("IOR_CodIte")),
                                     thousandths(lines->number("IOR_Quant")),
                                     cents(lines->number("IOR_Valor"))});
            // showLines leaves the view newest first on the descending tag; reversing gives oldest
            // first, so addLines numbers the copy's lines in the original's order.
            std::reverse(out.lines.begin(), out.lines.end());
        }
        // The lock is released on both paths; a record found deleted after the seek reports
        // NotFound, which copyQuote turns into Gone.
        quotes->unlock();
        return gone ? Outcome::NotFound : Outcome::Done;
    });
}

}  // namespace

QDate shiftedDeadline(const QDate& originalDate, const QDate& originalDeadline, const QDate& date) {
    if (!originalDeadline.isValid()) return {};
    // With no original date there is no gap to keep, so the copy's deadline falls on its date.
    if (!originalDate.isValid()) return date;
    // The original's gap is kept: an original whose deadline lay ten days after its date gives a
    // deadline ten days after `date`.
    return date.addDays(originalDate.daysTo(originalDeadline));
}

QuoteCopy copyQuote(engine::Workspace& ws, const QString& original, const QString& code,
                    const QDate& date) {
    QuoteCopy copy;
    Original source;
    switch (readOriginal(ws, original, source)) {
        case Outcome::Done: break;
        case Outcome::NotFound: copy.result = Result::Gone; return copy;
        case Outcome::Locked: copy.result = Result::Locked; return copy;
        // copy.result keeps its default Failed here; none of the early returns has written
        // anything.
        case Outcome::Failed: return copy;
    }
    copy.header = {code, date, shiftedDeadline(source.header.date, source.header.deadline, date),
                   source.header.client};
    // addHeader may replace copy.header.code with the next free code and set renumbered; `made`
    // below is that saved code.
    copy.result = addHeader(ws, copy.header, copy.renumbered);
    if (copy.result != Result::Done) return copy;
    const QString& made = copy.header.code;
    if (!source.observation.trimmed().isEmpty())
        copy.result = saveObservation(ws, made, source.observation);
    if (copy.result == Result::Done && !source.lines.empty())
        copy.result = addLines(ws, made, source.lines, 0).result;
    if (copy.result != Result::Done) {
        // Half a copy would pass for the whole quote.
        deleteQuote(ws, made);
    }
    return copy;
}

}  // namespace corvane::quotes
