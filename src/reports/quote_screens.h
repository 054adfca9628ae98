// The screens of the quote printouts: the menu's receipt screen, the period
// and client-and-period screens of the quote reports, and the quote
// configuration (receipt width, item lines, feed lines, observation).
#pragma once

#include "reports/report_table.h"

#include <QString>

namespace corvane::reports {

// "Impressão de Orçamento": a quote code and the copies, then the output
// choice with (code, origin, copies). Stays open after a receipt; opens ORC
// and closes every table when it ends.
void TELA_CORC(const Report<ReceiptArguments>& report, const QString& origin);

// The refusal for a quote code typed in the receipt screen (not found,
// cancelled, turned into a sale), or an empty text when it may be printed.
// Uses the open ORC.
QString CHECA_CORC(const QString& code);

// "Datas": the period, both dates today to start with; then the output
// choice with (initial date, final date). Stays open after a report.
void TELA_DATAS(const Report<PeriodArguments>& report);

// "Clientes / Datas": a client and the period; then the output choice with
// (initial date, final date, client code). Opens CLI and closes every table
// when it ends; stays open after a report.
void TELA_DATASCLI(const Report<ClientPeriodArguments>& report);

// "Configuração de Orçamentos", saved to config.ini.
void CONFIG_ORC();

}  // namespace corvane::reports
