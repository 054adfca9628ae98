// The reports by name: each report registers its routine once, and the
// output choice screen runs it by the name it was given, with what its
// parameter screen asked.
//
//     registerReport(QStringLiteral("Clientes Lista Nome"),
//                    [](ReportOutput output, const ReportArguments&) {
//                        REL_CLI(output, QStringLiteral("Nome"));
//                    });
//     TI(QStringLiteral("Clientes Lista Nome"));   // asks the output, runs it
#pragma once

#include "reports/report_frame.h"

#include <QDate>
#include <QString>

#include <functional>

namespace corvane::reports {

// What the parameter screens pass on to the report; each report reads what
// its screen asks.
struct ReportArguments {
    QDate from, to;  // the period of a quote report
    QString code;    // the client of a client card or quote report, the quote of a receipt
    QString origin;  // where a receipt was asked from (kReceiptFromMenu …)
    int copies = 0;  // of a receipt
    QString month;   // "01" … "12": the birthday report

    // A receipt's, a period's (with a client for the reports by client), a
    // client card's and the birthday report's.
    static ReportArguments ofReceipt(const QString& quote, const QString& origin, int copies);
    static ReportArguments ofPeriod(const QDate& from, const QDate& to, const QString& client = {});
    static ReportArguments ofClient(const QString& client);
    static ReportArguments ofMonth(const QString& month);

    friend bool operator==(const ReportArguments&, const ReportArguments&) = default;
};
using ReportRoutine = std::function<void(ReportOutput, const ReportArguments&)>;

// Registers (or replaces) the routine of the report name.
void registerReport(const QString& name, ReportRoutine routine);

// Runs the report registered under exactly this name; an unknown name is
// said to the user and runs nothing.
void RELATORIOS(ReportOutput output, const QString& name, const ReportArguments& arguments);

}  // namespace corvane::reports
