// The ten quote reports of the reports menu: the quotes of one status over a
// period, by quote date or by deadline, for every client or for one, each
// with the sum of their totals. 80 columns, through the report frame.
#pragma once

#include "reports/report_frame.h"

#include <QDate>
#include <QString>

namespace corvane::reports {

// Status "A", "C" or "F". An empty initial date starts with the earliest
// quote; an empty final date selects nothing.
void RORC_DATAS(ReportOutput output, const QDate& from, const QDate& to, const QString& status);
void RORC_PRAZO(ReportOutput output, const QDate& from, const QDate& to, const QString& status);
void RORC_DATASCLI(ReportOutput output, const QDate& from, const QDate& to, const QString& status,
                   const QString& client);
void RORC_PRAZOCLI(ReportOutput output, const QDate& from, const QDate& to, const QString& status,
                   const QString& client);

}  // namespace corvane::reports
