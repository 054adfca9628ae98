/*
 * Implements the quote and line writers on ORC and IOR, all of them through onLockedQuote.
 * onLockedQuote seeks the quote on tag 1, locks it, reports a record deleted meanwhile as Gone,
 * and maps the retry outcome to a Result. gated adds a status check ahead of header and status
 * writes. changeLines adds an open-status check for line writes, rewrites ORC_Total from the table
 * once the work succeeds, and leaves IOR scoped to the quote through showLines. Totals are summed
 * as exact Amounts, and fitsTotal is checked before any line is appended.
 */
#include "business/quotes/quote_records.h"

#include <algorithm>

#include "data/engine/value.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "business/quotes/quote_rules.h"
#include "business/quotes/table_dates.h"
#include "business/registers/record_operations.h"

namespace corvane::quotes {
namespace {

using registers::Outcome;
using registers::patiently;

constexpr int kCodeOrder = 1;   // ORC001, IOR001
// Keys are the quote code followed by the three-digit line number, so one quote's lines are
// contiguous and descend from 999.
constexpr int kLinesOrder = 2;  // IOR002: quote code + line number, descending
constexpr int kCodeWidth = 10;

// Another station holds a quote only while it writes; it is asked again for
// about a second before the change is given up.
QString fieldText(engine::WorkArea& table, const char* field) {
    return QString::fromStdString(table.text(field));
}

// Runs the work on the quote's record while it is locked (its record as the
// last writer left it). The record is committed whatever the work answers.
Result onLockedQuote(engine::Workspace& ws, const QString& code,
                     const std::function<Result(engine::WorkArea&)>& work) {
    engine::WorkArea* quotes = ws.area("ORC");
    if (!quotes) return Result::Failed;
    Result result = Result::Failed;
    const Outcome outcome = patiently([&] {
        return registers::changeRecord(*quotes, kCodeOrder, code, [&](engine::WorkArea& quote) {
            // Deleted between the seek and the lock.
            result = quote.deleted() ? Result::Gone : work(quote);
            return result == Result::Done;
        });
    });
    // NotFound comes from the seek, before any work runs, so the quote is reported Gone.
    switch (outcome) {
        case Outcome::Done: return Result::Done;
        case Outcome::NotFound: return Result::Gone;
        case Outcome::Locked: return Result::Locked;
        case Outcome::Failed: break;
    }
    // On a Failed outcome, a Done answer from the work means the record itself could not be
    // finished and is reported as Failed; any other answer (Refused, NotOpen, Full, TooLarge,
    // Gone…) is passed on as the reason.
    return result == Result::Done ? Result::Failed : result;
}

Verdict gated(engine::Workspace& ws, const QString& code, const Gate& gate,
              const std::function<bool(engine::WorkArea&)>& write) {
    Verdict verdict;
    verdict.result = onLockedQuote(ws, code, [&](engine::WorkArea& quote) {
        if (gate) {
            // The gate sees ORC_Situ as stored under the lock, not the status the screen last
            // showed; its message is kept in the verdict.
            if (const std::optional<QString> refusal = gate(fieldText(quote, "ORC_Situ"))) {
                verdict.refusal = *refusal;
                return Result::Refused;
            }
        }
        return write(quote) ? Result::Done : Result::Failed;
    });
    return verdict;
}

bool writeHeader(engine::WorkArea& quote, const Header& header) {
    // The && chain stops at the first put the table refuses; code and status are never touched
    // here.
    return quote.put("ORC_Data", tableDate(header.date)) &&
           quote.put("ORC_Prazo", tableDate(header.deadline)) &&
           quote.putText("ORC_CodCli", header.client.toStdString());
}

bool fitsTotal(const Amount& total) {
    // A total whose two-decimal value cannot be formatted at width 14 with 2 decimals does not fit
    // ORC_Total.
    return engine::formatNumber(total.twoDecimals(), 14, 2).has_value();
}

// ORC_Total := the sum of the quote's lines as the table now holds them.
Result writeTotal(engine::WorkArea& quote, engine::WorkArea& lines, const QString& code,
                  Amount& total) {
    // The view is rescoped first, so the sum covers every line of this quote, including those just
    // appended or removed.
    showLines(lines, code);
    total = TOTAL_ORC(lines);
    return quote.put("ORC_Total", total.twoDecimals()) ? Result::Done : Result::Failed;
}

// Runs the work on the quote's lines while the quote is locked and open;
// when it is done, the quote's total follows. Afterwards IOR shows the
// quote's lines and the change carries their total, done or not.
LineChange changeLines(engine::Workspace& ws, const QString& code,
                       const std::function<Result(engine::WorkArea& lines, LineChange&)>& work) {
    LineChange change;
    engine::WorkArea* lines = ws.area("IOR");
    if (!lines) return change;
    change.result = onLockedQuote(ws, code, [&](engine::WorkArea& quote) {
        change.status = fieldText(quote, "ORC_Situ");
        // Lines change only while the quote is open ("A"); any other stored status stops the work
        // before it reads the lines.
        if (change.status != kOpen) return Result::NotOpen;
        const Result result = work(*lines, change);
        // The total is rewritten only after the work succeeded; other results leave ORC_Total as
        // it was.
        return result == Result::Done ? writeTotal(quote, *lines, code, change.total) : result;
    });
    // Runs whatever the result, so callers always find IOR scoped to this quote with its newest
    // line on top.
    showLines(*lines, code);
    // On failure change.total was never set, so it is summed from what the table now holds.
    if (change.result != Result::Done) change.total = TOTAL_ORC(*lines);
    return change;
}

}  // namespace

void showLines(engine::WorkArea& lines, const QString& code) {
    lines.setOrder(kLinesOrder);
    // The tag is descending, so the range runs from the quote's highest key down to its lowest:
    // code "0000000042" gives "0000000042999" to "0000000042000".
    data::scopeRange(lines, (code + QStringLiteral("999")).toStdString(),
                     (code + QStringLiteral("000")).toStdString());
    lines.goTop();
}

int lastLineNumber(engine::WorkArea& lines) {
    lines.goTop();
    // The descending view's top is the highest number; a text that toInt cannot read counts as 0.
    return lines.eof() ? 0 : fieldText(lines, "IOR_Sequen").trimmed().toInt();
}

Amount lineAmount(engine::WorkArea& lines) {
    // Both field doubles are rounded to their stored digits before the exact product is formed.
    return Amount::line(thousandths(lines.number("IOR_Quant")), cents(lines.number("IOR_Valor")));
}

Amount TOTAL_ORC(engine::WorkArea& lines) {
    Amount total;
    for (lines.goTop(); !lines.eof(); lines.skip()) total += lineAmount(lines);
    // The view is left at its top for the caller.
    lines.goTop();
    return total;
}

Result addHeader(engine::Workspace& ws, Header& header, bool& renumbered) {
    renumbered = false;
    engine::WorkArea* quotes = ws.area("ORC");
    if (!quotes) return Result::Failed;
    // The claim holds the code for the rest of this function; a claim not granted returns Locked
    // before any code is chosen.
    const registers::NewCodeClaim claim(*quotes);
    if (claim.outcome() != Outcome::Done) return Result::Locked;
    std::string code = data::padCode(header.code.toStdString(), kCodeWidth);
    // A padded code beginning with '*', or one already in the table, is replaced by nextCode's
    // value.
    if (code.front() == '*' || data::codeTaken(*quotes, code)) {
        const std::optional<std::string> next = data::nextCode(*quotes, "ORC_Codigo", kCodeWidth);
        if (!next) return Result::Failed;
        code = *next;
        renumbered = true;
    }
    // The header gets the final code before the append, so the caller sees exactly what is saved.
    header.code = QString::fromStdString(code);
    const Outcome added = registers::appendRecord(*quotes, [&](engine::WorkArea& quote) {
        return quote.putText("ORC_Codigo", code) && writeHeader(quote, header) &&
               quote.putText("ORC_Situ", kOpen.toStdString());
    });
    return added == Outcome::Done ? Result::Done : Result::Failed;
}

Verdict changeHeader(engine::Workspace& ws, const Header& header, const Gate& gate) {
    return gated(ws, header.code, gate,
                 [&](engine::WorkArea& quote) { return writeHeader(quote, header); });
}

LineChange addLine(engine::Workspace& ws, const QString& code, const NewLine& line, int lastUsed) {
    return addLines(ws, code, {line}, lastUsed);
}

LineChange addLines(engine::Workspace& ws, const QString& code, const std::vector<NewLine>& added,
                    int lastUsed) {
    return changeLines(ws, code, [&](engine::WorkArea& lines, LineChange& change) {
        showLines(lines, code);
        // The larger of the table's newest number and the screen's counter wins: table at 5 and
        // lastUsed 7 give 7, so the first line becomes 008.
        int number = std::max(lastLineNumber(lines), lastUsed);
        // Checked before anything is appended: with 997 in use, three new lines would reach 1000 >
        // 999, so Full is returned and nothing is written.
        if (number + int(added.size()) > kLastLineNumber) return Result::Full;
        Amount total = TOTAL_ORC(lines);
        for (const NewLine& line : added)
            total += Amount::line(line.quantityThousandths, line.valueCents);
        // The existing lines plus the new ones are summed and checked before the first append, so
        // TooLarge writes nothing.
        if (!fitsTotal(total)) return Result::TooLarge;
        for (const NewLine& line : added) {
            // Zero-padded to three digits: 8 becomes "008"; after the loop, change.sequence holds
            // the last line's number.
            change.sequence = QString::number(++number).rightJustified(3, QLatin1Char('0'));
            const Outcome appended = registers::appendRecord(lines, [&](engine::WorkArea& l) {
                return l.putText("IOR_CodORC", code.toStdString()) &&
                       l.putText("IOR_CodIte", line.item.toStdString()) &&
                       l.putText("IOR_Sequen", change.sequence.toStdString()) &&
                       l.put("IOR_Quant", double(line.quantityThousandths) / 1000.0) &&
                       l.put("IOR_Valor", double(line.valueCents) / 100.0);
            });
            if (appended != Outcome::Done) return Result::Failed;
        }
        return Result::Done;
    });
}

LineChange removeLine(engine::Workspace& ws, const QString& code, std::uint32_t record) {
    return changeLines(ws, code, [&](engine::WorkArea& lines, LineChange&) {
        bool gone = false;
        // The record number comes from the caller's view, so the line is checked again under its
        // own lock below.
        lines.goTo(record);
        const Outcome removed = patiently([&] {
            return registers::changeCurrent(lines, [&](engine::WorkArea& l) {
                // A line already deleted, or one now belonging to another quote, counts as gone
                // and is left untouched.
                gone = l.deleted() || fieldText(l, "IOR_CodORC") != code;
                return !gone && l.deleteRecord();
            });
        });
        // Gone is checked first, so a line that vanished is reported as LineGone rather than as a
        // write failure.
        if (gone) return Result::LineGone;
        if (removed == Outcome::Locked) return Result::Locked;
        return removed == Outcome::Done ? Result::Done : Result::Failed;
    });
}

Verdict changeStatus(engine::Workspace& ws, const QString& code, const QString& status,
                     const Gate& gate) {
    return gated(ws, code, gate, [&](engine::WorkArea& quote) {
        return quote.putText("ORC_Situ", status.toStdString());
    });
}

Result deleteQuote(engine::Workspace& ws, const QString& code) {
    engine::WorkArea* lines = ws.area("IOR");
    if (!lines) return Result::Failed;
    return onLockedQuote(ws, code, [&](engine::WorkArea& quote) {
        // The lines go first: a quote left behind by a failure keeps the
        // total of the lines it still has.
        const Outcome removed =
            patiently([&] { return registers::deleteEvery(*lines, kCodeOrder, code); });
        // The quote record goes only after all of its lines have gone.
        if (removed == Outcome::Done) return quote.deleteRecord() ? Result::Done : Result::Failed;
        Amount total;
        // The total is rewritten to match the lines still present; its own result does not change
        // the answer returned below.
        writeTotal(quote, *lines, code, total);
        return removed == Outcome::Locked ? Result::Locked : Result::Failed;
    });
}

Result saveObservation(engine::Workspace& ws, const QString& code, const QString& text) {
    return onLockedQuote(ws, code, [&](engine::WorkArea& quote) {
        // Goes through onLockedQuote like the other writers, so a quote deleted meanwhile gives
        // Gone; unlike line changes, no status check is made.
        return quote.putText("ORC_OBS", text.toStdString()) ? Result::Done : Result::Failed;
    });
}

}  // namespace corvane::quotes
