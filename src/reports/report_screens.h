// The screens a report starts from: the output choice, and the parameter
// screens that end in it (copies of a quote receipt, the month of the
// birthday list, the client of the client card).
#pragma once

#include "reports/report_dispatch.h"

#include <QString>

namespace corvane::reports {

// "Escolha ?": Tela, Impressora, Escolhe Impressora (the graphic printer the
// next reports go to), Arquivo Texto, PDF. An output runs the report with
// the arguments and closes the screen.
void TI(const QString& reportName, const ReportArguments& arguments = {});

// Number of copies of a quote receipt (report "Comprovante de Orçamento"),
// then the output choice with (quote code, origin, copies).
void TELA_COPIAS(const QString& reportName, const QString& quoteCode, const QString& origin);

// The month of the birthday list, then the output choice with the month as
// two-digit text in third place. Stays open after a report.
void TELA_MES(const QString& reportName);

// The client of the client card, then the output choice with the client's
// code. Opens the client table and closes every table when it ends; stays
// open after a report.
void TELA_PEGACLI(const QString& reportName);

}  // namespace corvane::reports
