// Every table of the system: file, alias, fields in order and index tags in
// order. The one place that defines them.
#pragma once

#include "data/engine/table_header.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::data {

// The program's version, stored in each working folder's VERSAO table.
inline constexpr const char* kProgramVersion = "1.0.3-17032008";

struct TagDefinition {
    std::string name;
    std::string expression;  // stored exactly as written here
    bool descending = false;
};

struct TableDefinition {
    std::string base;   // file base name: "CLI00" → CLI00.DBF, CLI00.CDX
    std::string alias;  // work-area alias: "CLI"
    std::vector<engine::FieldSpec> fields;
    std::vector<TagDefinition> tags;  // in order: order number = position + 1
    bool announced = true;            // its creation shows a message (all but TOR00)
    bool inWorkingFolder = false;     // per-station tables: VERSAO, TOR00

    std::string dbfName() const { return base + ".DBF"; }
    std::string cdxName() const { return base + ".CDX"; }
};

// The thirteen tables in creation order.
const std::vector<TableDefinition>& catalogue();

// The table with exactly this base name or alias (exact, whole-text match);
// nullptr when none.
const TableDefinition* tableByBase(std::string_view base);
const TableDefinition* tableByAlias(std::string_view alias);

// The fixed order in which a list of alias codes opens its tables.
const std::vector<std::string>& openingOrder();

}  // namespace corvane::data
