/*
 * Reversible byte-wise transform. encipher XORs each byte with the text's length, rotates it left
 * by its position and XORs a cyclic key byte. decipher undoes these steps in the reverse order
 * with the same length and key.
 */
#include "data/switch_cipher.h"

#include <cstdint>

namespace corvane::data {
namespace {

std::uint8_t rotateLeft(std::uint8_t v, unsigned by) {
    by %= 8;
    return by == 0 ? v : std::uint8_t(v << by | v >> (8 - by));
}

// Rotating right by b is rotating left by 8 minus b; a multiple of 8 leaves v as it is.
std::uint8_t rotateRight(std::uint8_t v, unsigned by) { return rotateLeft(v, 8 - by % 8); }

std::uint8_t keyByte(std::string_view key, std::size_t i) {
    return key.empty() ? 0 : std::uint8_t(key[i % key.size()]);
}

}  // namespace

std::string encipher(std::string_view text, std::string_view key) {
    const auto n = std::uint8_t(text.size());
    std::string out(text.size(), '\0');
    // The rotation count is the byte's position, which rotateLeft reduces modulo 8.
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = char(rotateLeft(std::uint8_t(text[i]) ^ n, unsigned(i)) ^ keyByte(key, i));
    return out;
}

std::string decipher(std::string_view text, std::string_view key) {
    const auto n = std::uint8_t(text.size());
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = char(rotateRight(std::uint8_t(text[i]) ^ keyByte(key, i), unsigned(i)) ^ n);
    return out;
}

}  // namespace corvane::data
