// Whether a file is a sound copy of one of the catalogue's tables, judged
// from its first bytes and its size, so that an archive member can be
// checked while it streams by.
#pragma once

#include "data/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace corvane::data::backup {

// Enough of a table's start to hold the header of any table.
inline constexpr std::size_t kTableHeadBytes = 65536;

struct TableSummary {
    std::uint32_t records = 0;
};

// The table's record count when the bytes are a dBase table with exactly the
// catalogue's fields of `table` (names, types, widths, decimals) holding at
// least the records its header announces, in whole records (an end-of-file
// byte may follow); otherwise the reason, in `problem`. `head` holds the
// first bytes of the file, up to kTableHeadBytes.
std::optional<TableSummary> checkTable(const TableDefinition& table, const std::string& head,
                                       std::uint64_t size, std::string& problem);

}  // namespace corvane::data::backup
