// What the fuzz target does with a table, its index file and its memo file,
// shared with the regular tests that replay the damaged files it found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane::fuzz {

// Splits one input into the three files T.DBF, T.CDX and T.FPT in `folder`:
// two 2-byte little-endian lengths (table, index), then the table's bytes,
// the index's bytes and the memo file's bytes (the rest). A missing part
// leaves its file out. Byte 0 of the table part also chooses the walk's
// settings (see exerciseTable).
void writeFiles(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The inverse, for making seed inputs from real files.
std::string packFiles(const std::string& table, const std::string& index,
                      const std::string& memo);

// Opens folder/T.DBF and walks every order forward and backward, reading
// every field of every record met, seeks, counts keys, checks the index and
// the memos, then writes one record and appends one. Engine errors are let
// default. False when a walk went on longer than the files can hold entries
// (an endless walk).
bool exerciseTable(const std::string& folder);

}  // namespace corvane::fuzz
