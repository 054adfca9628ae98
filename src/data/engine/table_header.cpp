/*
 * Checks, lays out, writes and parses the dBase table header. normaliseStructure validates the
 * caller's field specs and fixes them in place. makeHeader gives each field a running offset that
 * starts at 1, because byte 0 of a record is the deletion flag. encodeHeader turns the result into
 * little-endian bytes. Reading runs the other way: decodeFixedHeader parses the first 32 bytes,
 * then decodeDescriptors fills the fields from the remaining header bytes and checks that their
 * widths add up to recordLength. Character widths above 255 use the descriptor's decimals byte as
 * their high byte, both when writing and when reading.
 */
#include "data/engine/table_header.h"

#include "data/engine/ascii_case.h"
#include "data/engine/date.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace corvane::engine {
namespace {

bool validFieldName(std::string_view name) {
    // A name is 1 to 10 characters and starts with a letter; the rest are letters, digits or
    // underscores. The unsigned char casts keep the ctype calls defined for bytes above 0x7F.
    if (name.empty() || name.size() > 10) return false;
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// These four helpers read and write little-endian 16- and 32-bit values.
void put16(std::uint8_t* p, unsigned v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

unsigned get16(const std::uint8_t* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

int TableHeader::fieldIndex(std::string_view name) const {
    // A linear scan; the first match wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (equalsIgnoreCase(fields[i].name, name)) return int(i);
    return -1;
}

const FieldDescriptor* TableHeader::field(std::string_view name) const {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields[std::size_t(i)];
}

StructureProblem normaliseStructure(std::vector<FieldSpec>& fields) {
    // An empty field list is reported as BadLength.
    if (fields.empty()) return StructureProblem::BadLength;
    // Starts at 1 to count the deletion flag byte.
    long recordLength = 1;
    for (FieldSpec& f : fields) {
        if (!validFieldName(f.name)) return StructureProblem::BadName;
        // Names are upper-cased before the duplicate check below, so "abc" and "ABC" collide
        // there.
        f.name = toUpperAscii(f.name);
        f.type = char(std::toupper(static_cast<unsigned char>(f.type)));
        switch (f.type) {
            // Widths for D, L and M are forced, whatever length the caller gave.
            case 'D': f.length = 8; f.decimals = 0; break;
            case 'L': f.length = 1; f.decimals = 0; break;
            case 'M': f.length = 10; f.decimals = 0; break;
            case 'C':
                f.decimals = 0;
                // A character field may be up to 0xFFFF wide, because its length is stored in two
                // bytes.
                if (f.length < 1 || f.length > 0xFFFF) return StructureProblem::BadLength;
                break;
            case 'N':
                if (f.length < 1 || f.length > 255) return StructureProblem::BadLength;
                // A number with decimals needs room for a digit and the point: a length of 5
                // allows at most 3 decimals ("9.999"), while 0 decimals is always allowed.
                if (f.decimals < 0 || f.decimals > 15 ||
                    (f.decimals > 0 && f.decimals > f.length - 2))
                    return StructureProblem::BadLength;
                break;
            default: return StructureProblem::BadType;
        }
        recordLength += f.length;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].name == fields[j].name) return StructureProblem::BadName;
    // The whole record, flag byte included, must fit the 16-bit recordLength: two C fields of
    // 40000 each pass alone, but their total of 80001 fails.
    if (recordLength > 0xFFFF) return StructureProblem::BadLength;
    return StructureProblem::None;
}

TableHeader makeHeader(const std::vector<FieldSpec>& fields) {
    TableHeader h;
    const bool memo = std::any_of(fields.begin(), fields.end(),
                                  [](const FieldSpec& f) { return f.type == 'M'; });
    // Any memo field gives version 0xF5; otherwise the version is 0x03.
    h.version = memo ? 0xF5 : 0x03;
    const Date today = Date::today();
    h.year = today.year();
    h.month = today.month();
    h.day = today.day();
    // 32 fixed bytes, plus 32 per field, plus 2 for the 0x0D terminator and the zero after it: 3
    // fields give 130.
    h.headerLength = std::uint16_t(TableHeader::kFixedSize +
                                   TableHeader::kDescriptorSize * fields.size() + 2);
    // Each field's offset is the previous offset plus its width: C10 then N5 gives offsets 1 and
    // 11 and a recordLength of 16.
    int offset = 1;
    for (const FieldSpec& f : fields) {
        h.fields.push_back({f.name, f.type, f.length, f.decimals, offset});
        offset += f.length;
    }
    // The cast relies on normaliseStructure having kept the total within 0xFFFF.
    h.recordLength = std::uint16_t(offset);
    return h;
}

void encodeFixedHeader(const TableHeader& h, std::uint8_t* out) {
    // Zeroing first leaves every byte not set below at 0.
    std::memset(out, 0, TableHeader::kFixedSize);
    out[0] = h.version;
    // The year is stored as an offset from 1900 that must fit one byte: 2024 becomes 124, and
    // years before 1900 become 0.
    out[1] = std::uint8_t(std::clamp(h.year - 1900, 0, 255));
    out[2] = std::uint8_t(h.month);
    out[3] = std::uint8_t(h.day);
    put32(out + 4, h.recordCount);
    put16(out + 8, h.headerLength);
    put16(out + 10, h.recordLength);
    out[28] = h.flags;
}

std::vector<std::uint8_t> encodeHeader(const TableHeader& h) {
    // The zeroed buffer supplies the name padding and the byte after the terminator.
    std::vector<std::uint8_t> out(h.headerLength, 0);
    encodeFixedHeader(h, out.data());
    std::uint8_t* d = out.data() + TableHeader::kFixedSize;
    for (const FieldDescriptor& f : h.fields) {
        // At most 10 name bytes are copied, so byte 10 stays zero and ends the name.
        std::memcpy(d, f.name.data(), std::min<std::size_t>(f.name.size(), 10));
        d[11] = std::uint8_t(f.type);
        if (f.type == 'C') {
            // Character fields wider than 255 keep the high byte of the length
            // where other types keep their decimals.
            d[16] = std::uint8_t(f.length & 0xFF);
            // A width of 300 stores 0x2C in byte 16 and 0x01 in byte 17.
            d[17] = std::uint8_t(f.length >> 8);
        } else {
            d[16] = std::uint8_t(f.length);
            d[17] = std::uint8_t(f.type == 'N' ? f.decimals : 0);
        }
        d += TableHeader::kDescriptorSize;
    }
    // After the loop, d sits just past the last descriptor, headerLength - 2 bytes into the
    // buffer.
    d[0] = 0x0D;
    return out;
}

std::optional<TableHeader> decodeFixedHeader(const std::uint8_t* b) {
    // Any version byte not listed means the bytes are not taken as a table.
    switch (b[0]) {
        case 0x02:  // FoxBASE
        case 0x03:  // dBase III, FoxPro without memo
        case 0x30:  // Visual FoxPro
        case 0x31:
        case 0x43:
        case 0x63:
        case 0x83:  // dBase III with memo
        case 0x8B:
        case 0xCB:
        case 0xE5:
        case 0xF5:  // FoxPro with memo
        case 0xFB: break;
        default: return std::nullopt;
    }
    TableHeader h;
    h.version = b[0];
    h.year = 1900 + b[1];
    h.month = b[2];
    h.day = b[3];
    h.recordCount = get32(b + 4);
    h.headerLength = std::uint16_t(get16(b + 8));
    h.recordLength = std::uint16_t(get16(b + 10));
    h.flags = b[28];
    // The header must have room for the fixed part, one descriptor and the terminator (65 bytes),
    // and a record must hold the flag byte plus at least one more byte.
    if (h.headerLength < TableHeader::kFixedSize + TableHeader::kDescriptorSize + 1 ||
        h.recordLength < 2)
        return std::nullopt;
    return h;
}

bool decodeDescriptors(TableHeader& h, const std::uint8_t* bytes, std::size_t size) {
    h.fields.clear();
    int offset = 1;
    std::size_t pos = 0;
    // Parsing stops at 0x0D or at the end of the bytes, so a block that ends exactly on a
    // descriptor boundary parses without a terminator.
    while (pos < size && bytes[pos] != 0x0D) {
        // A partial descriptor before the terminator makes the header unreadable.
        if (pos + TableHeader::kDescriptorSize > size) return false;
        const std::uint8_t* d = bytes + pos;
        FieldDescriptor f;
        // strnlen stops at the first zero byte, scanning at most 11 bytes.
        const std::size_t nameLength = strnlen(reinterpret_cast<const char*>(d), 11);
        f.name = toUpperAscii(std::string_view(reinterpret_cast<const char*>(d), nameLength));
        f.type = char(std::toupper(d[11]));
        if (f.type == 'C') {
            f.length = int(d[16]) | int(d[17]) << 8;
        } else {
            f.length = d[16];
            // F fields also keep their decimals when read, even though normaliseStructure never
            // creates them.
            f.decimals = f.type == 'N' || f.type == 'F' ? d[17] : 0;
        }
        if (f.name.empty() || f.length == 0) return false;
        f.offset = offset;
        offset += f.length;
        h.fields.push_back(std::move(f));
        pos += TableHeader::kDescriptorSize;
    }
    // The widths must add up exactly: fields of 10 and 5 end at offset 16, which must equal
    // recordLength.
    return !h.fields.empty() && offset == h.recordLength;
}

}  // namespace corvane::engine
