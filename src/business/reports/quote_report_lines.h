// What the quote reports (by date, by deadline, by client and period) print:
// the quotes they cover, their title, heading and lines. The report frame
// they go through, and the message when no quote is covered, are the
// screens'.
#pragma once

#include <QDate>
#include <QString>

#include <string>
#include <unordered_map>

namespace corvane::engine {
class WorkArea;
class Workspace;
}  // namespace corvane::engine

namespace corvane::reports {

struct QuoteSelection {
    QDate from;
    QDate to;
    QString status;  // the one status listed (quote_rules.h)
    bool byDeadline = false;
    bool byClient = false;
    QString client;  // of a report by client
};

// "Relatório de Orçamentos por Data (Finalizados) I" …
QString quoteReportTitle(const QuoteSelection& s);

// Scopes the quote table to the period (and client) on its tag and goes to
// the first quote; false when there is none.
bool selectQuotes(engine::WorkArea& quotes, const QuoteSelection& s);

// Client names by stored code, each looked up once: many quotes share a
// client. A quote without a client has a blank name.
class ClientNames {
public:
    explicit ClientNames(engine::Workspace& ws) : ws_(ws) {}
    const QString& of(const std::string& code);

private:
    engine::Workspace& ws_;
    std::unordered_map<std::string, QString> names_;
};

// The heading and the line of a quote: the client's column only on the
// reports of every client, the deadline's on all but those of finished
// quotes by date. An amount too wide for its column takes room from the
// client's name or the blanks before it.
class QuoteReportLayout {
public:
    explicit QuoteReportLayout(const QuoteSelection& s);
    QString heading() const;
    // The line of the quote the table stands on.
    QString line(engine::WorkArea& quotes, ClientNames& names) const;

private:
    bool everyClient_;
    bool deadline_;
};

}  // namespace corvane::reports
