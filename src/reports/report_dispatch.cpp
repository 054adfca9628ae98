/*
 * Keeps a map from report name to routine, which registerReport fills and RELATORIOS looks up, and
 * builds the ReportArguments each parameter screen passes. A name must be registered before it is
 * run, and registering a name again replaces its earlier routine.
 */
#include "reports/report_dispatch.h"

#include "ui/message_box.h"

#include <map>

namespace corvane::reports {
namespace {

// A function-local static is built on its first use, so a registration made from another file's
// static initialiser still finds the map ready.
std::map<QString, ReportRoutine>& routines() {
    static std::map<QString, ReportRoutine> registered;
    return registered;
}

}  // namespace

ReportArguments ReportArguments::ofReceipt(const QString& quote, const QString& origin,
                                           int copies) {
    ReportArguments a;
    a.code = quote;
    a.origin = origin;
    a.copies = copies;
    return a;
}

ReportArguments ReportArguments::ofPeriod(const QDate& from, const QDate& to,
                                          const QString& client) {
    ReportArguments a;
    a.from = from;
    a.to = to;
    a.code = client;
    return a;
}

ReportArguments ReportArguments::ofClient(const QString& client) {
    ReportArguments a;
    a.code = client;
    return a;
}

ReportArguments ReportArguments::ofMonth(const QString& month) {
    ReportArguments a;
    a.month = month;
    return a;
}

void registerReport(const QString& name, ReportRoutine routine) {
    routines()[name] = std::move(routine);
}

// The lookup is exact. A name that differs from the registered one in case or spacing gets the
// warning, and nothing runs.
void RELATORIOS(ReportOutput output, const QString& name, const ReportArguments& arguments) {
    const auto it = routines().find(name);
    if (it == routines().end()) {
        ui::warning(QStringLiteral("Relatório não encontrado: ") + name, QStringLiteral("Erro"));
        return;
    }
    it->second(output, arguments);
}

}  // namespace corvane::reports
