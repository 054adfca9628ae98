// The byte-wise cipher that keeps the access switches of table C000 from
// being read or changed by hand.
#pragma once

#include <string>
#include <string_view>

namespace corvane::data {

inline constexpr std::string_view kSwitchKey = "Tigre azul 7";

// Each byte c at position i becomes rotl8(c ^ n, i % 8) ^ k, where n is the
// text's length modulo 256 and k walks the key cyclically; an empty key
// leaves the last XOR out. The result has the text's length.
std::string encipher(std::string_view text, std::string_view key = kSwitchKey);
// The inverse. Blanks around a stored value must be trimmed first: the length
// is part of the cipher.
std::string decipher(std::string_view text, std::string_view key = kSwitchKey);

}  // namespace corvane::data
