// The byte encodings of key values, chosen so that plain unsigned byte order
// equals the order of the values.
#pragma once

#include "data/engine/cdx/index_entry.h"
#include "data/engine/date.h"

#include <cstdint>
#include <string_view>

namespace corvane::engine::cdx {

enum class KeyType { Character, Numeric, Date, Logical };

// Numeric and date keys are always this long.
inline constexpr int kNumericKeyLength = 8;

// The byte that fills the unused tail of a key of this type, and that leaf
// compression drops: space for character keys, 0x00 otherwise.
std::uint8_t padByte(KeyType type);

// The IEEE double, most significant byte first, with the sign bit set for zero
// and positive values and every bit inverted for negative ones. -0 is +0.
KeyBytes encodeNumber(double value);
double decodeNumber(std::string_view key);

// A date is its Julian day number as a numeric key; the empty date is 0.
KeyBytes encodeDate(const Date& date);

// Cut or padded with spaces to the key length.
KeyBytes encodeCharacter(std::string_view text, int keyLength);

KeyBytes encodeLogical(bool value);

}  // namespace corvane::engine::cdx
