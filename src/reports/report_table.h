// Every report the program has, one typed entry each: the routine that
// writes it and the arguments the screen it starts from passes. A report
// not in this table does not compile.
//
//     TI(kClientListByName);                            // asks the output, runs it
//     TELA_MES(kClientBirthdays);                       // asks the month first
//     kFinishedQuotes.run(ReportOutput::Pdf, {from, to});
//
// A new report: its entry here, its definition beside its routine, and the
// menu line (app/main_menu.cpp) that starts it through its screen.
#pragma once

#include "reports/report_frame.h"

#include <QDate>
#include <QString>

namespace corvane::reports {

// What each kind of report is given by its screen.
struct NoArguments {
    friend bool operator==(const NoArguments&, const NoArguments&) = default;
};
struct PeriodArguments {
    QDate from, to;
    friend bool operator==(const PeriodArguments&, const PeriodArguments&) = default;
};
struct ClientPeriodArguments {
    QDate from, to;
    QString client;
    friend bool operator==(const ClientPeriodArguments&, const ClientPeriodArguments&) = default;
};
struct ClientArguments {
    QString code;
    friend bool operator==(const ClientArguments&, const ClientArguments&) = default;
};
struct MonthArguments {
    QString month;  // "01" … "12"
    friend bool operator==(const MonthArguments&, const MonthArguments&) = default;
};
struct ReceiptArguments {
    QString quote;
    QString origin;  // where the receipt was asked from (kReceiptFromMenu …)
    int copies = 1;
    friend bool operator==(const ReceiptArguments&, const ReceiptArguments&) = default;
};

// A report: its routine, run to an output with its arguments.
template <class Arguments>
struct Report {
    void (*routine)(ReportOutput output, const Arguments& arguments);

    void run(ReportOutput output, const Arguments& arguments) const { routine(output, arguments); }
};

// The client reports (client_reports.cpp), under the names the menu's
// screens gave them: "Clientes Contatos I", "II" and "III" (two, three and
// four lines a client), "Clientes Aniversariantes", "Clientes Lista Codigo",
// "Clientes Lista Nome" and "Ficha Cliente".
extern const Report<NoArguments> kClientContactsI;
extern const Report<NoArguments> kClientContactsII;
extern const Report<NoArguments> kClientContactsIII;
extern const Report<MonthArguments> kClientBirthdays;
extern const Report<NoArguments> kClientListByCode;
extern const Report<NoArguments> kClientListByName;
extern const Report<ClientArguments> kClientCard;

// "Comprovante de Orçamento" (quote_receipts.cpp): in the width of the
// receipt settings.
extern const Report<ReceiptArguments> kQuoteReceipt;

// The quote reports (quote_reports.cpp): "ORC Finalizados I", "ORC Abertos
// I", "ORC Cancelados I", "ORC Abertos Prazo I", "ORC Cancelados Prazo I",
// and the same of one client ("ORC Finalizados CLI I" …).
extern const Report<PeriodArguments> kFinishedQuotes;
extern const Report<PeriodArguments> kOpenQuotes;
extern const Report<PeriodArguments> kCancelledQuotes;
extern const Report<PeriodArguments> kOpenQuotesByDeadline;
extern const Report<PeriodArguments> kCancelledQuotesByDeadline;
extern const Report<ClientPeriodArguments> kClientFinishedQuotes;
extern const Report<ClientPeriodArguments> kClientOpenQuotes;
extern const Report<ClientPeriodArguments> kClientCancelledQuotes;
extern const Report<ClientPeriodArguments> kClientOpenQuotesByDeadline;
extern const Report<ClientPeriodArguments> kClientCancelledQuotesByDeadline;

}  // namespace corvane::reports
