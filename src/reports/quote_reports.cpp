#include "reports/quote_reports.h"

#include "station/this_station.h"
#include "data/engine/text.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "business/quotes/quote_rules.h"
#include "business/reports/fitted_line.h"
#include "reports/report_dispatch.h"
#include "reports/report_tables.h"
#include "reports/text_preview.h"
#include "business/pictures/date_text.h"
#include "ui/message_box.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace corvane::reports {
namespace {

// ORC tags.
constexpr int kByDate = 2, kByDeadline = 3, kByClientDate = 4, kByClientDeadline = 5;

const QString kRule(80, u'-');
const QString kBlank = QStringLiteral(" ");

struct Selection {
    QDate from;
    QDate to;
    QString status;
    bool byDeadline = false;
    bool byClient = false;
    QString client;  // of a report by client
};

QString title(const Selection& s) {
    const QString status = s.status == quotes::kFinished ? QStringLiteral("Finalizados")
                           : s.status == quotes::kOpen   ? QStringLiteral("Em Aberto")
                                                         : QStringLiteral("Cancelados");
    if (!s.byClient) {
        return QStringLiteral("Relatório de Orçamentos por %1 (%2) I")
            .arg(s.byDeadline ? QStringLiteral("Prazo") : QStringLiteral("Data"), status);
    }
    if (s.byDeadline)
        return QStringLiteral("Relatório de Orçamentos por Cliente e por Prazo(%1) I").arg(status);
    return QStringLiteral("Relatório de Orçamentos por Cliente e por Data (%1) I").arg(status);
}

engine::Date tableDate(const QDate& date) {
    return date.isValid() ? engine::Date::fromYmd(date.year(), date.month(), date.day())
                          : engine::Date();
}

QString shownDate(const engine::Date& date) {
    return pictures::formatDate(date.isEmpty() ? QDate()
                                               : QDate(date.year(), date.month(), date.day()));
}

// Client names by stored code, each looked up once: many quotes share a
// client. A quote without a client has a blank name.
class ClientNames {
public:
    const QString& of(const std::string& code) {
        auto it = names_.find(code);
        if (it != names_.end()) return it->second;
        const bool none = code.find_first_not_of(' ') == std::string::npos;
        const std::string name = none ? std::string() : data::RETORNA_NOMECLI(station::workspace(), code);
        return names_.emplace(code, QString::fromStdString(name)).first->second;
    }

private:
    std::unordered_map<std::string, QString> names_;
};

// The period (and client) the report covers, on its tag.
bool selectQuotes(engine::WorkArea& quotes, const Selection& s) {
    if (!s.byClient) {
        quotes.setOrder(s.byDeadline ? kByDeadline : kByDate);
        quotes.ordScope(0, engine::Value(tableDate(s.from)));
        quotes.ordScope(1, engine::Value(tableDate(s.to)));
    } else {
        quotes.setOrder(s.byDeadline ? kByClientDeadline : kByClientDate);
        data::scopeRange(quotes, (s.client + QString::fromStdString(tableDate(s.from).dtos())).toStdString(),
                         (s.client + QString::fromStdString(tableDate(s.to).dtos())).toStdString());
    }
    quotes.goTop();
    return !quotes.eof();
}

// The heading and the line of a quote: the client's column only on the
// reports of every client, the deadline's on all but those of finished
// quotes by date. An amount too wide for its column takes room from the
// client's name or the blanks before it.
class Layout {
public:
    explicit Layout(const Selection& s)
        : everyClient_(!s.byClient), deadline_(s.byDeadline || s.status != quotes::kFinished) {}

    QString heading() const {
        if (everyClient_ && deadline_)
            return QStringLiteral(" Código    Data       Prazo      Cliente                                 Valor");
        if (everyClient_)
            return QStringLiteral(" Código    Data       Cliente                                            Valor");
        if (deadline_)
            return QStringLiteral(" Código    Data       Prazo                                              Valor");
        return QStringLiteral(" Código    Data                                                          Valor");
    }

    QString line(engine::WorkArea& quotes, ClientNames& names) const {
        FittedLine line;
        line.text(QString::fromStdString(engine::utf8FromCp1252(quotes.stored("ORC_Codigo"))), 10)
            .text(kBlank, 1)
            .text(shownDate(quotes.date("ORC_Data")), 10)
            .text(kBlank, 1);
        if (deadline_) line.text(shownDate(quotes.date("ORC_Prazo")), 10).text(kBlank, 1);
        const double total = quotes.number("ORC_Total");
        if (everyClient_) {
            const std::string client = quotes.stored("ORC_CodCli");
            const int nameWidth = deadline_ ? 30 : 37;
            line.text(QString::fromStdString(engine::utf8FromCp1252(client)), 6)
                .text(QStringLiteral("/"), 1)
                .text(names.of(client), nameWidth, nameWidth - 10)
                .text(kBlank, 1)
                .amount(total, deadline_ ? QStringLiteral("@E 99,999.99") : QStringLiteral("@E 99,999,999.99"));
        } else if (deadline_) {
            line.text({}, 37, 36).text(kBlank, 1).amount(total, QStringLiteral("@E 99,999.99"));
        } else {
            line.text({}, 43, 42).text(kBlank, 1).amount(total, QStringLiteral("@E 999,999,999.99"));
        }
        return line.toString();
    }

private:
    bool everyClient_;
    bool deadline_;
};

void listQuotes(ReportOutput output, const Selection& s) {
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
    ClientNames names;
    const Layout layout(s);
    QStringList block{layout.heading(), kRule,
                      QStringLiteral("Período:") + pictures::formatDate(s.from) +
                          QStringLiteral(" a ") + pictures::formatDate(s.to)};
    if (s.byClient)
        block << QStringLiteral("Cliente:") + s.client + u'/' +
                     names.of(s.client.toStdString()).leftJustified(50, u' ', true);
    block << kRule;

    const QString reportTitle = title(s);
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
        const Selection kind{{}, {}, r.status, r.byDeadline, r.byClient, {}};
        registerReport(QLatin1String(r.name),
                       [kind](ReportOutput output, const ReportArguments& arguments) {
                           Selection s = kind;
                           s.from = arguments.from;
                           s.to = arguments.to;
                           s.client = arguments.code;
                           listQuotes(output, s);
                       });
    }
}

}  // namespace corvane::reports
