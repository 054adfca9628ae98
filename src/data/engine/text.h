// Conversion between the program's Unicode text (UTF-8) and the Windows-1252
// bytes that character fields hold.
#pragma once

#include <string>
#include <string_view>

namespace corvane::engine {

// Each byte becomes its character; the five bytes that Windows-1252 leaves
// undefined become the control characters of the same number, as Windows does.
std::string utf8FromCp1252(std::string_view bytes);

// Each character becomes its Windows-1252 byte; characters outside the code
// page, and malformed UTF-8 sequences, become "?".
std::string cp1252FromUtf8(std::string_view utf8);

// Decodes UTF-8 into code points; malformed sequences become U+FFFD.
std::u32string codePointsFromUtf8(std::string_view utf8);
std::string utf8FromCodePoints(std::u32string_view codePoints);

}  // namespace corvane::engine
