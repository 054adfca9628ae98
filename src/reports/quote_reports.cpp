/*
 * Lists the quotes of one status over a period as an 80-column report, followed by the sum of
 * their totals. Every entry point (the four named functions and the ten Report objects) fills a
 * QuoteSelection and calls listQuotes. listQuotes opens CLI and ORC and narrows ORC with
 * selectQuotes. It then prints a heading block on each page and one line per quote whose stored
 * ORC_Situ equals the status, and ends with the total. The ORC text scope is cleared with
 * scopeText on both the empty path and the printed path.
 */
#include "reports/quote_reports.h"

#include "business/pictures/date_text.h"
#include "business/quotes/quote_rules.h"
#include "business/reports/fitted_line.h"
#include "business/reports/quote_report_lines.h"
#include "data/engine/work_area.h"
#include "data/text_seek.h"
#include "reports/report_table.h"
#include "reports/report_tables.h"
#include "reports/text_preview.h"
#include "station/this_station.h"
#include "ui/message_box.h"

#include <cmath>
#include <string>

namespace corvane::reports {
namespace {

// The report's full width, drawn above and below the period heading and again before the total.
const QString kRule(80, u'-');

void listQuotes(ReportOutput output, const QuoteSelection& s) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    // The client screen has opened CLI; the period screen nothing.
    const ReportTables tables({"CLI", "ORC"});
    // When either table is missing, nothing is printed and no scope is touched.
    if (!tables.complete()) return;
    engine::WorkArea& quotes = *station::workspace().area("ORC");
    // When the selection finds no quote, the warning uses the client wording only for a one-client
    // report, and the scope is cleared before returning.
    if (!selectQuotes(quotes, s)) {
        ui::warning(s.byClient ? QStringLiteral("Nenhum Orçamento nesse período para este Cliente")
                               : QStringLiteral("Nenhum Orçamento nesse período"),
                    QStringLiteral("Erro"));
        data::scopeText(quotes, std::nullopt);
        return;
    }
    ClientNames names(station::workspace());
    const QuoteReportLayout layout(s);
    // The heading block is built once because it is printed again at the top of every page, not
    // only the first.
    QStringList block{layout.heading(), kRule,
                      QStringLiteral("Período:") + pictures::formatDate(s.from) +
                          QStringLiteral(" a ") + pictures::formatDate(s.to)};
    if (s.byClient)
        block << QStringLiteral("Cliente:") + s.client + u'/' +
                     names.of(s.client.toStdString()).leftJustified(50, u' ', true);
    block << kRule;

    const QString reportTitle = quoteReportTitle(s);
    ReportFrame report(reportOptions(output));
    // The body runs only when CABECALHO returns true, but the scope is cleared afterwards either
    // way.
    if (report.CABECALHO(reportTitle, QDate::currentDate(), report.page(), true)) {
        const auto say = [&report](const QStringList& lines) {
            for (const QString& line : lines) report.say(line);
        };
        say(block);
        // The total is kept in whole cents as an integer, so repeated additions do not drift. For
        // example, totals of 12.34 and 0.66 add up to 1234 + 66 = 1300 cents and are printed as
        // 13.00.
        std::int64_t cents = 0;
        const std::string status = s.status.toStdString();
        {
            // Records read ahead for the pass alone: none are held while the
            // report is shown.
            const engine::ReadPass pass(&quotes);
            for (; !quotes.eof(); quotes.skip()) {
                // Quotes of any other status are neither printed nor added to the total.
                if (quotes.stored("ORC_Situ") != status) continue;
                // A page is begun only for a quote that goes on it.
                if (report.pageFull()) {
                    report.nextPage();
                    say(block);
                }
                report.say(layout.line(quotes, names));
                // Each quote's total is rounded to cents on its own before it is added.
                cents += std::llround(quotes.number("ORC_Total") * 100);
            }
        }
        report.say(kRule);
        // The total line is a 26-column label, dots up to the colon, and the amount in the
        // picture's thousands format.
        report.say(FittedLine()
                       .text(QStringLiteral("Valor Total dos Orçamentos"), 26)
                       .text(QString(39, u'.'), 39, 36)
                       .text(QStringLiteral(":"), 1)
                       .amount(double(cents) / 100, QStringLiteral("@E 999,999,999.99"))
                       .toString());
        report.FINALIZA_RELATORIO(reportTitle);
    }
    data::scopeText(quotes, std::nullopt);
}

}  // namespace

void RORC_DATAS(ReportOutput output, const QDate& from, const QDate& to, const QString& status) {
    // The fourth selection field is true for the deadline variants (PRAZO), and the fifth for the
    // one-client variants (CLI).
    listQuotes(output, {from, to, status, false, false, {}});
}

void RORC_PRAZO(ReportOutput output, const QDate& from, const QDate& to, const QString& status) {
    listQuotes(output, {from, to, status, true, false, {}});
}

void RORC_DATASCLI(ReportOutput output, const QDate& from, const QDate& to, const QString& status,
                   const QString& client) {
    listQuotes(output, {from, to, status, false, true, client});
}

void RORC_PRAZOCLI(ReportOutput output, const QDate& from, const QDate& to, const QString& status,
                   const QString& client) {
    listQuotes(output, {from, to, status, true, true, client});
}

// The menu reports fix the status. Finished quotes have no by-deadline variant, either for all
// clients or for one.
const Report<PeriodArguments> kFinishedQuotes{
    [](ReportOutput output, const PeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kFinished, false, false, {}});
    }};
const Report<PeriodArguments> kOpenQuotes{[](ReportOutput output, const PeriodArguments& a) {
    listQuotes(output, {a.from, a.to, quotes::kOpen, false, false, {}});
}};
const Report<PeriodArguments> kCancelledQuotes{[](ReportOutput output, const PeriodArguments& a) {
    listQuotes(output, {a.from, a.to, quotes::kCancelled, false, false, {}});
}};
const Report<PeriodArguments> kOpenQuotesByDeadline{
    [](ReportOutput output, const PeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kOpen, true, false, {}});
    }};
const Report<PeriodArguments> kCancelledQuotesByDeadline{
    [](ReportOutput output, const PeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kCancelled, true, false, {}});
    }};
const Report<ClientPeriodArguments> kClientFinishedQuotes{
    [](ReportOutput output, const ClientPeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kFinished, false, true, a.client});
    }};
const Report<ClientPeriodArguments> kClientOpenQuotes{
    [](ReportOutput output, const ClientPeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kOpen, false, true, a.client});
    }};
const Report<ClientPeriodArguments> kClientCancelledQuotes{
    [](ReportOutput output, const ClientPeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kCancelled, false, true, a.client});
    }};
const Report<ClientPeriodArguments> kClientOpenQuotesByDeadline{
    [](ReportOutput output, const ClientPeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kOpen, true, true, a.client});
    }};
const Report<ClientPeriodArguments> kClientCancelledQuotesByDeadline{
    [](ReportOutput output, const ClientPeriodArguments& a) {
        listQuotes(output, {a.from, a.to, quotes::kCancelled, true, true, a.client});
    }};

}  // namespace corvane::reports
