#include "reports/report_dispatch.h"

#include <map>

namespace corvane::reports {
namespace {

std::map<QString, ReportRoutine>& routines() {
    static std::map<QString, ReportRoutine> registered;
    return registered;
}

}  // namespace

void registerReport(const QString& name, ReportRoutine routine) {
    routines()[name] = std::move(routine);
}

void RELATORIOS(ReportOutput output, const QString& name, const ReportArguments& arguments) {
    const auto it = routines().find(name);
    if (it != routines().end()) it->second(output, arguments);
}

}  // namespace corvane::reports
