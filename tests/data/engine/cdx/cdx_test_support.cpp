/*
 * Builds in-memory tables for the index tests. Fields sit behind a one-byte deletion flag, and
 * encode turns text values into fixed-length records kept under 1-based numbers. reader lets the
 * index read those records, and writeDbf writes them behind a dBase header. The free functions
 * flatten a tag into its entries and turn verify problems into text.
 */
#include "cdx_test_support.h"

#include <cstdio>
#include <sstream>

namespace corvane::engine::cdx::test {

TestTable::TestTable(const std::vector<FieldSpec>& specs) {
    for (const FieldSpec& field : specs) {
        // Offsets start at 1 because byte 0 is the deletion flag: fields of length 6 and 3 get
        // offsets 1 and 7, and the record length becomes 10.
        fields_.push_back({field.name, field.type, field.length, field.decimals, recordLength_});
        recordLength_ += field.length;
    }
}

std::string TestTable::encode(const std::vector<std::string>& values) const {
    // Every byte starts blank, so the flag reads not deleted and any field without a value stays
    // blank.
    std::string bytes(std::size_t(recordLength_), ' ');
    for (std::size_t i = 0; i < fields_.size() && i < values.size(); ++i) {
        const FieldDescriptor& field = fields_[i];
        std::string text = values[i];
        if (field.type == 'N') {
            char buffer[64];
            // N values are right-aligned with the field's decimals, and an empty value counts as
            // 0: "-12.5" in a 10.2 field becomes "    -12.50".
            std::snprintf(buffer, sizeof buffer, "%*.*f", field.length, field.decimals,
                          text.empty() ? 0.0 : std::stod(text));
            text = buffer;
        }
        // Pads or cuts to the field length, so longer text loses its right end.
        text.resize(std::size_t(field.length), ' ');
        bytes.replace(std::size_t(field.offset), std::size_t(field.length), text);
    }
    return bytes;
}

std::uint32_t TestTable::append(const std::vector<std::string>& values) {
    records_.push_back(encode(values));
    return count();
}

void TestTable::set(std::uint32_t record, const std::vector<std::string>& values) {
    records_.at(record - 1) = encode(values);
}

const std::uint8_t* TestTable::record(std::uint32_t number) const {
    // Numbers are 1-based, and at() throws for 0 or for a number past the end.
    return reinterpret_cast<const std::uint8_t*>(records_.at(number - 1).data());
}

RecordReader TestTable::reader() const {
    return [this](std::uint32_t number) { return record(number); };
}

void TestTable::writeDbf(const std::string& path) const {
    // 32 header bytes, 32 per field descriptor, then the 0x0D terminator and one zero byte: one
    // field gives 66.
    const std::size_t headerLength = 32 + 32 * fields_.size() + 2;
    std::string bytes(headerLength, '\0');
    bytes[0] = 0x03;
    bytes[1] = char(124);
    bytes[2] = 1;
    bytes[3] = 1;
    const auto putLe = [&](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = char(value >> (8 * i));
    };
    putLe(4, count(), 4);
    putLe(8, std::uint32_t(headerLength), 2);
    putLe(10, std::uint32_t(recordLength_), 2);
    bytes[28] = 0x01;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDescriptor& field = fields_[i];
        const std::size_t at = 32 + 32 * i;
        bytes.replace(at, field.name.size(), field.name);
        bytes[at + 11] = field.type;
        bytes[at + 16] = char(field.length & 0xFF);
        // Byte 17 holds the high byte of a C field's length, so long character fields keep their
        // size; other types store their decimals there.
        bytes[at + 17] = char(field.type == 'C' ? field.length >> 8 : field.decimals);
    }
    bytes[headerLength - 2] = 0x0D;
    for (const std::string& record : records_) bytes += record;
    bytes += char(0x1A);
    writeFile(path, bytes);
}

std::vector<IndexEntry> walk(TagView view) {
    std::vector<IndexEntry> out;
    for (auto e = view.first(); e; e = view.next(*e)) out.push_back(*e);
    return out;
}

std::vector<IndexEntry> walkBackwards(TagView view) {
    std::vector<IndexEntry> out;
    // Inserting at the front keeps the result in forward order, so it compares directly with walk.
    for (auto e = view.last(); e; e = view.previous(*e)) out.insert(out.begin(), *e);
    return out;
}

std::vector<std::uint32_t> recordsOf(const std::vector<IndexEntry>& entries) {
    std::vector<std::uint32_t> out;
    for (const IndexEntry& e : entries) out.push_back(e.record);
    return out;
}

std::string describe(const std::vector<IndexProblem>& problems) {
    std::ostringstream out;
    for (const IndexProblem& p : problems)
        out << "kind " << int(p.kind) << " tag '" << p.tag << "' page " << p.page << " record "
            << p.record << "\n";
    return out.str();
}

}  // namespace corvane::engine::cdx::test
