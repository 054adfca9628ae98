/*
 * Builds the quote listing: its title, the selection of ORC records, its heading and one fitted
 * line per record. selectQuotes must be called first. It sets the tag by date or deadline,
 * optionally by client, scopes it to the period and goes to the first record. line then formats
 * the current record, and the caller moves through the scope itself. ClientNames caches the client
 * names looked up along the way.
 */
#include "business/reports/quote_report_lines.h"

#include "business/quotes/quote_rules.h"
#include "business/pictures/date_text.h"
#include "business/reports/fitted_line.h"
#include "data/engine/text.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"

namespace corvane::reports {
namespace {

// ORC tags.
constexpr int kByDate = 2, kByDeadline = 3, kByClientDate = 4, kByClientDeadline = 5;

const QString kBlank = QStringLiteral(" ");

// An invalid QDate becomes the engine's empty date instead of a conversion of a null date.
engine::Date tableDate(const QDate& date) {
    return date.isValid() ? engine::Date::fromYmd(date.year(), date.month(), date.day())
                          : engine::Date();
}

QString shownDate(const engine::Date& date) {
    return pictures::formatDate(date.isEmpty() ? QDate()
                                               : QDate(date.year(), date.month(), date.day()));
}

}  // namespace

QString quoteReportTitle(const QuoteSelection& s) {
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

bool selectQuotes(engine::WorkArea& quotes, const QuoteSelection& s) {
    if (!s.byClient) {
        // Scope 0 is the lower bound and scope 1 the upper one, both ends taken from the
        // selection's dates.
        quotes.setOrder(s.byDeadline ? kByDeadline : kByDate);
        quotes.ordScope(0, engine::Value(tableDate(s.from)));
        quotes.ordScope(1, engine::Value(tableDate(s.to)));
    } else {
        quotes.setOrder(s.byDeadline ? kByClientDeadline : kByClientDate);
        // The client tags key on the client code followed by the date in dtos form. The range
        // therefore runs from client+from to client+to within that one client, with the code used
        // exactly as the selection holds it.
        data::scopeRange(
            quotes, (s.client + QString::fromStdString(tableDate(s.from).dtos())).toStdString(),
            (s.client + QString::fromStdString(tableDate(s.to).dtos())).toStdString());
    }
    quotes.goTop();
    // A scope with no records leaves the work area at eof, so false means nothing to print.
    return !quotes.eof();
}

const QString& ClientNames::of(const std::string& code) {
    // Every code is cached once, even when its name comes back empty, so each client is looked up
    // at most once per report.
    auto it = names_.find(code);
    if (it != names_.end()) return it->second;
    // A blank or empty code skips the lookup and maps to an empty name.
    const bool none = code.find_first_not_of(' ') == std::string::npos;
    const std::string name = none ? std::string() : data::RETORNA_NOMECLI(ws_, code);
    return names_.emplace(code, QString::fromStdString(name)).first->second;
}

QuoteReportLayout::QuoteReportLayout(const QuoteSelection& s)
    : everyClient_(!s.byClient), deadline_(s.byDeadline || s.status != quotes::kFinished) {}

QString QuoteReportLayout::heading() const {
    if (everyClient_ && deadline_)
        return QStringLiteral(
            " Código    Data       Prazo      Cliente                                 Valor");
    if (everyClient_)
        return QStringLiteral(
            " Código    Data       Cliente                                            Valor");
    if (deadline_)
        return QStringLiteral(
            " Código    Data       Prazo                                              Valor");
    return QStringLiteral(
        " Código    Data                                                          Valor");
}

QString QuoteReportLayout::line(engine::WorkArea& quotes, ClientNames& names) const {
    FittedLine line;
    // Code, blank, date and blank take 22 columns. Each branch below fills the remaining 58 to
    // reach 80.
    line.text(QString::fromStdString(engine::utf8FromCp1252(quotes.stored("ORC_Codigo"))), 10)
        .text(kBlank, 1)
        .text(shownDate(quotes.date("ORC_Data")), 10)
        .text(kBlank, 1);
    if (deadline_) line.text(shownDate(quotes.date("ORC_Prazo")), 10).text(kBlank, 1);
    const double total = quotes.number("ORC_Total");
    if (everyClient_) {
        const std::string client = quotes.stored("ORC_CodCli");
        // With the deadline: 22 + 11 + 6 + 1 + 30 + 1 + 9 ("99,999.99") = 80. Without it: 22 + 6 +
        // 1 + 37 + 1 + 13 = 80.
        const int nameWidth = deadline_ ? 30 : 37;
        line.text(QString::fromStdString(engine::utf8FromCp1252(client)), 6)
            .text(QStringLiteral("/"), 1)
            .text(names.of(client), nameWidth, nameWidth - 10)
            .text(kBlank, 1)
            .amount(total, deadline_ ? QStringLiteral("@E 99,999.99")
                                     : QStringLiteral("@E 99,999,999.99"));
    } else if (deadline_) {
        // An empty field keeps the amount right-aligned: 22 + 11 + 37 + 1 + 9 = 80, or 22 + 43 + 1
        // + 14 = 80 without the deadline.
        line.text({}, 37, 36).text(kBlank, 1).amount(total, QStringLiteral("@E 99,999.99"));
    } else {
        line.text({}, 43, 42).text(kBlank, 1).amount(total, QStringLiteral("@E 999,999,999.99"));
    }
    return line.toString();
}

}  // namespace corvane::reports
