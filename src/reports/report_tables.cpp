#include "reports/report_tables.h"

#include "app/station.h"

namespace corvane::reports {

ReportTables::ReportTables(const std::vector<std::string>& aliases) : aliases_(aliases) {
    engine::Workspace& ws = app::workspace();
    for (const std::string& alias : aliases) {
        if (engine::WorkArea* table = ws.find(alias)) {
            orders_.emplace_back(table, table->indexOrd());
        } else {
            opened_.push_back(alias);
        }
    }
    app::openFiles(opened_);
}

ReportTables::~ReportTables() {
    for (const auto& [table, order] : orders_) table->setOrder(order);
    for (const std::string& alias : opened_) app::workspace().closeArea(alias);
}

bool ReportTables::complete() const {
    for (const std::string& alias : aliases_)
        if (!app::workspace().find(alias)) return false;
    return true;
}

}  // namespace corvane::reports
