// Records for the report tests (clients, items, quotes and their lines),
// written into the station's tables as another program would.
#pragma once

#include "data/engine/workspace.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvane::reports::test {

using FieldValue = std::variant<std::string, engine::Date, double>;
using RecordFields = std::vector<std::pair<const char*, FieldValue>>;
using ClientFields = RecordFields;

// Appends the records; those whose `keyField` holds one of the deleted keys
// are marked deleted.
inline void addRecords(const std::string& table, const std::vector<RecordFields>& records,
                       const char* keyField = nullptr,
                       const std::vector<std::string>& deletedKeys = {}) {
    engine::Workspace ws;
    ws.use(table);
    engine::WorkArea& area = *ws.current();
    for (const RecordFields& record : records) {
        area.append();
        for (const auto& [field, value] : record) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                area.putText(field, *text);
            } else if (const auto* date = std::get_if<engine::Date>(&value)) {
                area.put(field, *date);
            } else {
                area.put(field, std::get<double>(value));
            }
        }
        for (const std::string& key : deletedKeys)
            if (keyField && area.text(keyField) == key) area.deleteRecord();
    }
    area.commit();
}

inline void addClients(const std::string& cliTable, const std::vector<ClientFields>& clients,
                       const std::vector<std::string>& deletedCodes = {}) {
    addRecords(cliTable, clients, "CLI_Codigo", deletedCodes);
}

}  // namespace corvane::reports::test
