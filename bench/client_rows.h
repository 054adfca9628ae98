// Made-up clients for the benchmarks: the client table of the catalogue,
// about a third of its fields filled as a real register fills them, the
// same rows for every run.
#pragma once

#include "data/catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::bench {

const data::TableDefinition& clientTable();

// One client: for each field of the client table, in field order, the text
// a reader gets back (trailing blanks dropped; dates as YYYYMMDD or empty;
// numbers in plain decimal text; logicals "T" or "F").
using ClientRow = std::vector<std::string>;

// Client `n` (1-based). ASCII only, so that both stores order the same
// bytes the same way.
ClientRow clientRow(std::uint32_t n);

}  // namespace corvane::bench
