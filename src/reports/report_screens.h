// The screens a report starts from: the output choice, and the parameter
// screens that end in it (copies of a quote receipt, the month of the
// birthday list, the client of the client card).
#pragma once

#include "reports/report_table.h"

#include <functional>

namespace corvane::reports {

// "Escolha ?": Tela, Impressora, Escolhe Impressora (the graphic printer the
// next reports go to), Arquivo Texto, PDF. An output runs the report to it
// and closes the screen.
void chooseOutput(const std::function<void(ReportOutput)>& run);

// The output choice for the report with its arguments.
template <class Arguments>
void TI(const Report<Arguments>& report, const Arguments& arguments = {}) {
    chooseOutput([&](ReportOutput output) { report.run(output, arguments); });
}

// Number of copies of a quote receipt, then the output choice with (quote
// code, origin, copies).
void TELA_COPIAS(const Report<ReceiptArguments>& report, const QString& quoteCode,
                 const QString& origin);

// The month of the birthday list, then the output choice with the month as
// two-digit text. Stays open after a report.
void TELA_MES(const Report<MonthArguments>& report);

// The client of the client card, then the output choice with the client's
// code. Opens the client table and closes every table when it ends; stays
// open after a report.
void TELA_PEGACLI(const Report<ClientArguments>& report);

}  // namespace corvane::reports
