// Clients for the report tests, written into the station's CLI00 as
// another program would.
#pragma once

#include "data/engine/workspace.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvane::reports::test {

using FieldValue = std::variant<std::string, engine::Date, double>;
using ClientFields = std::vector<std::pair<const char*, FieldValue>>;

inline void addClients(const std::string& cliTable, const std::vector<ClientFields>& clients,
                       const std::vector<std::string>& deletedCodes = {}) {
    engine::Workspace ws;
    ws.use(cliTable);
    engine::WorkArea& cli = *ws.current();
    for (const ClientFields& client : clients) {
        cli.append();
        for (const auto& [field, value] : client) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                cli.putText(field, *text);
            } else if (const auto* date = std::get_if<engine::Date>(&value)) {
                cli.put(field, *date);
            } else {
                cli.put(field, std::get<double>(value));
            }
        }
        for (const std::string& code : deletedCodes)
            if (cli.text("CLI_Codigo") == code) cli.deleteRecord();
    }
    cli.commit();
}

}  // namespace corvane::reports::test
