/*
 * Lets a report use tables without disturbing others. Tables already open keep their index order
 * recorded, and missing ones are opened. On destruction the recorded orders are restored and only
 * the tables opened here are closed. complete() rechecks that every alias is open.
 */
#include "reports/report_tables.h"

#include "station/this_station.h"

namespace corvane::reports {

ReportTables::ReportTables(const std::vector<std::string>& aliases) : aliases_(aliases) {
    engine::Workspace& ws = station::workspace();
    for (const std::string& alias : aliases) {
        if (engine::WorkArea* table = ws.find(alias)) {
            orders_.emplace_back(table, table->indexOrd());
        } else {
            opened_.push_back(alias);
        }
    }
    station::openFiles(opened_);
}

ReportTables::~ReportTables() {
    for (const auto& [table, order] : orders_) table->setOrder(order);
    for (const std::string& alias : opened_) station::workspace().closeArea(alias);
}

bool ReportTables::complete() const {
    for (const std::string& alias : aliases_)
        if (!station::workspace().find(alias)) return false;
    return true;
}

}  // namespace corvane::reports
