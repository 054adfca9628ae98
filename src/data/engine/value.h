// Field values and their encodings inside a record.
#pragma once

#include "data/engine/date.h"
#include "data/engine/table_header.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace corvane::engine {

// C and M fields: the stored bytes (Windows-1252); N: double; D: Date; L: bool.
using Value = std::variant<std::string, double, Date, bool>;

// The value a field of this type holds on the phantom record: spaces for C,
// 0, the empty date, false.
Value blankValue(const FieldDescriptor& field);

// The number as decimal text with that many decimals ("-5.00", "1234.50"),
// rounded half away from zero on its decimal value; no minus sign on a zero.
// Empty for infinities and NaN.
std::string roundedDecimal(double value, int decimals);

// The number as the field stores it: right-aligned decimal text rounded half
// away from zero on its decimal value (4.995 with 2 decimals is "5.00"), or
// nullopt when it does not fit the width.
std::optional<std::string> formatNumber(double value, int width, int decimals);

// The shortest decimal text that reads back as the same double ("4.995").
std::string formatShortest(double value);

// Blank or unreadable text reads as 0.
double parseNumber(std::string_view text);

enum class EncodeResult { Ok, WrongType, TooWide };

// Writes the field's bytes into the record at field.offset. A value of the
// wrong type leaves them unchanged; a number too wide fills them with "*".
EncodeResult encodeField(const FieldDescriptor& field, const Value& value, std::uint8_t* record);

// Reads the field from the record. M fields give their ten stored characters
// (the memo's block number); the memo text itself lives in the memo file.
Value decodeField(const FieldDescriptor& field, const std::uint8_t* record);

// Trailing blanks removed.
std::string trimRight(std::string_view text);

}  // namespace corvane::engine
