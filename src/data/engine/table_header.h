// The dBase III table header: the 32-byte file header and one 32-byte
// descriptor per field, ended by 0x0D 0x00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

// One field as given to create a table.
struct FieldSpec {
    std::string name;
    char type = 'C';  // C, N, D, L or M
    int length = 0;
    int decimals = 0;
};

// One field of an open table.
struct FieldDescriptor {
    std::string name;  // upper case, as stored
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0;  // of the field's first byte within the record (the deletion flag is byte 0)
};

struct TableHeader {
    std::uint8_t version = 0x03;
    int year = 0, month = 0, day = 0;  // date of the last header write
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::uint8_t flags = 0;  // bit 0: the table has its compound index file
    std::vector<FieldDescriptor> fields;

    static constexpr std::uint8_t kHasIndexFlag = 0x01;
    static constexpr std::size_t kFixedSize = 32;
    static constexpr std::size_t kDescriptorSize = 32;

    // Case-insensitive; -1 when absent.
    int fieldIndex(std::string_view name) const;
    const FieldDescriptor* field(std::string_view name) const;
};

// Reasons a structure cannot be created.
enum class StructureProblem { None, BadName, BadType, BadLength };

// Applies the widths forced at creation (D 8, L 1, M 10) and checks names,
// types and lengths.
StructureProblem normaliseStructure(std::vector<FieldSpec>& fields);

// Header for a new table of these (normalised) fields, dated today.
TableHeader makeHeader(const std::vector<FieldSpec>& fields);

// The bytes of the header and descriptors, terminator included
// (headerLength bytes).
std::vector<std::uint8_t> encodeHeader(const TableHeader& header);

// Only the 32 fixed bytes (record count, date, flags …).
void encodeFixedHeader(const TableHeader& header, std::uint8_t* out32);

// Parses the fixed 32 bytes; nullopt when the version byte is not a dBase or
// FoxPro table, or the lengths cannot be right.
std::optional<TableHeader> decodeFixedHeader(const std::uint8_t* bytes32);

// Parses the descriptors that follow the fixed header (bytes from offset 32 up
// to headerLength); false when they do not add up to the record length.
bool decodeDescriptors(TableHeader& header, const std::uint8_t* bytes, std::size_t size);

}  // namespace corvane::engine
