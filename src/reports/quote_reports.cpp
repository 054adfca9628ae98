#include "reports/quote_reports.h"

#include "business/pictures/date_text.h"
#include "business/quotes/quote_rules.h"
#include "business/reports/fitted_line.h"
#include "business/reports/quote_report_lines.h"
#include "data/engine/work_area.h"
#include "reports/report_dispatch.h"
#include "reports/report_tables.h"
#include "reports/text_preview.h"
#include "station/this_station.h"
#include "ui/message_box.h"

#include <cmath>
#include <string>

namespace corvane::reports {
namespace {

const QString kRule(80, u'-');

void listQuotes(ReportOutput output, const QuoteSelection& s) {
    SET_TEXT_PREVIEW(false, 5, 2, true);
    // The client screen has opened CLI; the period screen nothing.
    const ReportTables tables({"CLI", "ORC"});
    if (!tables.complete()) return;
    engine::WorkArea& quotes = *station::workspace().area("ORC");
    const auto clearScope = [&quotes] {
        quotes.ordScope(0, std::nullopt);
        quotes.ordScope(1, std::nullopt);
    };
    if (!selectQuotes(quotes, s)) {
        ui::warning(s.byClient ? QStringLiteral("Nenhum Orçamento nesse período para este Cliente")
                               : QStringLiteral("Nenhum Orçamento nesse período"),
                    QStringLiteral("Erro"));
        clearScope();
        return;
    }
    ClientNames names(station::workspace());
    const QuoteReportLayout layout(s);
    QStringList block{layout.heading(), kRule,
                      QStringLiteral("Período:") + pictures::formatDate(s.from) +
                          QStringLiteral(" a ") + pictures::formatDate(s.to)};
    if (s.byClient)
        block << QStringLiteral("Cliente:") + s.client + u'/' +
                     names.of(s.client.toStdString()).leftJustified(50, u' ', true);
    block << kRule;

    const QString reportTitle = quoteReportTitle(s);
    ReportFrame report(reportOptions(output));
    if (report.CABECALHO(reportTitle, QDate::currentDate(), report.page(), true)) {
        const auto say = [&report](const QStringList& lines) {
            for (const QString& line : lines) report.say(line);
        };
        say(block);
        std::int64_t cents = 0;
        const std::string status = s.status.toStdString();
        {
            // Records read ahead for the pass alone: none are held while the
            // report is shown.
            const engine::ReadPass pass(&quotes);
            for (; !quotes.eof(); quotes.skip()) {
                if (quotes.stored("ORC_Situ") != status) continue;
                // A page is begun only for a quote that goes on it.
                if (report.pageFull()) {
                    report.nextPage();
                    say(block);
                }
                report.say(layout.line(quotes, names));
                cents += std::llround(quotes.number("ORC_Total") * 100);
            }
        }
        report.say(kRule);
        report.say(FittedLine()
                       .text(QStringLiteral("Valor Total dos Orçamentos"), 26)
                       .text(QString(39, u'.'), 39, 36)
                       .text(QStringLiteral(":"), 1)
                       .amount(double(cents) / 100, QStringLiteral("@E 999,999,999.99"))
                       .toString());
        report.FINALIZA_RELATORIO(reportTitle);
    }
    clearScope();
}

}  // namespace

void RORC_DATAS(ReportOutput output, const QDate& from, const QDate& to, const QString& status) {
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

void registerQuoteReports() {
    const struct {
        const char* name;
        QString status;
        bool byDeadline;
        bool byClient;
    } reports[] = {
        {"ORC Finalizados I", quotes::kFinished, false, false},
        {"ORC Abertos I", quotes::kOpen, false, false},
        {"ORC Cancelados I", quotes::kCancelled, false, false},
        {"ORC Abertos Prazo I", quotes::kOpen, true, false},
        {"ORC Cancelados Prazo I", quotes::kCancelled, true, false},
        {"ORC Finalizados CLI I", quotes::kFinished, false, true},
        {"ORC Abertos CLI I", quotes::kOpen, false, true},
        {"ORC Cancelados CLI I", quotes::kCancelled, false, true},
        {"ORC Abertos Prazo CLI I", quotes::kOpen, true, true},
        {"ORC Cancelados Prazo CLI I", quotes::kCancelled, true, true},
    };
    for (const auto& r : reports) {
        const QuoteSelection kind{{}, {}, r.status, r.byDeadline, r.byClient, {}};
        registerReport(QLatin1String(r.name),
                       [kind](ReportOutput output, const ReportArguments& arguments) {
                           QuoteSelection s = kind;
                           s.from = arguments.from;
                           s.to = arguments.to;
                           s.client = arguments.code;
                           listQuotes(output, s);
                       });
    }
}

}  // namespace corvane::reports
