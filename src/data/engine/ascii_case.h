// Letter case of names (fields, tags, aliases, functions): names are plain
// ASCII, and every comparison of them ignores case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace corvane::engine {

inline std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace corvane::engine
