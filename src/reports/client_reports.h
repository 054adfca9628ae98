// The seven client reports of the reports menu: three contact lists, the
// birthdays of a month, the client list by code or by name, and the card of
// one client. Each reads its clients through the business layer
// (business/reports/client_report_lines.h), says its refusals and writes
// through the report frame to the output given.
#pragma once

#include "reports/report_frame.h"

#include <QString>

namespace corvane::reports {

// All clients in name order; variant "I", "II" or "III" gives two, three or
// four lines per client, never split across pages.
void R_CLICONTATO(ReportOutput output, const QString& variant);
// The clients born in the month ("1" … "12"), by day of birth.
void RCLI_ANIVERSARIANTES(ReportOutput output, const QString& month);
// Every client, by "Codigo" or by "Nome".
void REL_CLI(ReportOutput output, const QString& order);
// One client's whole record on one page. Uses the client table its screen
// opened (opening it for the report when none is open).
void REL_FICHACLI(ReportOutput output, const QString& code);

}  // namespace corvane::reports
