// Shared helpers of the index tests: small in-memory tables that can also be written as .dbf files.
#pragma once

#include "data/engine/cdx/compound_index.h"
#include "data/engine/table_header.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::engine::cdx::test {

using corvane::test::readFile;
using corvane::test::TempDir;
using corvane::test::writeFile;

// A table held in memory: fields with their record offsets, and records as
// raw bytes (deletion flag first).
class TestTable {
public:
    explicit TestTable(const std::vector<FieldSpec>& specs);

    const std::vector<FieldDescriptor>& fields() const { return fields_; }
    std::uint32_t count() const { return std::uint32_t(records_.size()); }
    // Values as the table stores them: text for C, a number for N (formatted
    // here), YYYYMMDD or "" for D, "T"/"F" for L. Answers the record number.
    std::uint32_t append(const std::vector<std::string>& values);
    void set(std::uint32_t record, const std::vector<std::string>& values);
    const std::uint8_t* record(std::uint32_t number) const;
    RecordReader reader() const;
    // dBase III bytes: header, descriptors, 0x0D 0x00, records, 0x1A.
    void writeDbf(const std::string& path) const;

private:
    std::string encode(const std::vector<std::string>& values) const;
    std::vector<FieldDescriptor> fields_;
    int recordLength_ = 1;
    std::vector<std::string> records_;
};

// Every entry of a tag in logical order, walked with next().
std::vector<IndexEntry> walk(TagView view);
std::vector<IndexEntry> walkBackwards(TagView view);
std::vector<std::uint32_t> recordsOf(const std::vector<IndexEntry>& entries);

std::string describe(const std::vector<IndexProblem>& problems);

}  // namespace corvane::engine::cdx::test
