/*
 * Turns numbers, dates, text and logical values into key bytes whose unsigned byte order follows
 * the order of the values, and turns numeric keys back into doubles.
 */
#include "data/engine/cdx/key_encoding.h"

#include <bit>
#include <cstring>

namespace corvane::engine::cdx {

std::uint8_t padByte(KeyType type) { return type == KeyType::Character ? 0x20 : 0x00; }

KeyBytes encodeNumber(double value) {
    // -0.0 == 0.0 holds, so both zeros are stored as +0 and get one key.
    if (value == 0.0) value = 0.0;  // folds -0 into +0
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // Example: 1.0 is 0x3FF0000000000000, so it becomes 0xBFF0000000000000; -1.0 is
    // 0xBFF0000000000000, inverted to 0x400FFFFFFFFFFFFF, which sorts below it.
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
    KeyBytes key(kNumericKeyLength, '\0');
    for (int i = 0; i < kNumericKeyLength; ++i)
        key[std::size_t(i)] = char(std::uint8_t(bits >> (8 * (7 - i))));
    return key;
}

double decodeNumber(std::string_view key) {
    std::uint64_t bits = 0;
    for (int i = 0; i < kNumericKeyLength && std::size_t(i) < key.size(); ++i)
        bits = (bits << 8) | std::uint8_t(key[std::size_t(i)]);
    bits = (bits >> 63) ? bits & ~(std::uint64_t{1} << 63) : ~bits;
    return std::bit_cast<double>(bits);
}

KeyBytes encodeDate(const Date& date) { return encodeNumber(double(date.julianDay())); }

KeyBytes encodeCharacter(std::string_view text, int keyLength) {
    KeyBytes key(text.substr(0, std::size_t(keyLength)));
    key.resize(std::size_t(keyLength), ' ');
    return key;
}

KeyBytes encodeLogical(bool value) { return value ? "T" : "F"; }

}  // namespace corvane::engine::cdx
