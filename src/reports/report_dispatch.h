// The reports by name: each report registers its routine once, and the
// output choice screen runs it by the name it was given.
//
//     registerReport(QStringLiteral("Clientes Lista Nome"),
//                    [](ReportOutput output, const ReportArguments&) {
//                        REL_CLI(output, QStringLiteral("Nome"));
//                    });
//     TI(QStringLiteral("Clientes Lista Nome"));   // asks the output, runs it
#pragma once

#include "reports/report_frame.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace corvane::reports {

// What the parameter screens pass on to the report, in order: dates, a
// client or quote code, a month, copies, as each report documents.
using ReportArguments = QVariantList;
using ReportRoutine = std::function<void(ReportOutput, const ReportArguments&)>;

// Registers (or replaces) the routine of the report name.
void registerReport(const QString& name, ReportRoutine routine);

// Runs the report registered under exactly this name; an unknown name does
// nothing.
void RELATORIOS(ReportOutput output, const QString& name, const ReportArguments& arguments);

}  // namespace corvane::reports
