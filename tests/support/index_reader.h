// Our index files walked by a reader we did not write: Perl's XBase modules
// (Debian's libdbd-xbase-perl) through tests/support/read_index.pl.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

struct IndexReading {
    // Each tag's record numbers, by tag name, in the tag's order.
    std::map<std::string, std::vector<std::uint32_t>> orders;
    // What the reader warned about or could not read; empty when clean.
    std::string problems;
};

// Why the reader cannot run on this machine, or nullopt when it can. A test
// that needs it skips with this reason.
std::optional<std::string> indexReaderMissing();

// Every tag of the table's index file: the one given, else the .cdx beside
// the table in any letter case.
IndexReading readIndex(const std::string& table, const std::string& index = {});

}  // namespace corvane::test
