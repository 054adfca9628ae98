/*
 * Converts text between UTF-8 and single-byte Windows-1252. Bytes below 0x80 and from 0xA0 up are
 * the code point of the same number; bytes 0x80 to 0x9F are looked up in a 32-entry table. Going
 * to bytes, cp1252FromUtf8 first decodes with codePointsFromUtf8, which turns malformed input into
 * U+FFFD, then maps each code point back to one byte.
 */
#include "data/engine/text.h"

#include <array>

namespace corvane::engine {
namespace {

// Characters of the bytes 0x80–0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes in 0x80–0x9F index the table at b - 0x80.
char32_t fromByte(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

char toByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    // The reverse lookup is a linear search of the table; U+FFFD is not in it, so malformed input
    // ends up as "?".
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return char(0x80 + i);
    return '?';
}

// The number of bytes is chosen by range, 1 to 4: U+20AC is below 0x10000 and becomes the three
// bytes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u32string codePointsFromUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        // The lead byte sets how many continuation bytes follow and which of its low bits belong
        // to the code point.
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives a single U+FFFD, and decoding stops
        // there.
        if (i + std::size_t(extra) >= s.size()) {
            out += U'\uFFFD';
            break;
        }
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char b = static_cast<unsigned char>(s[i + std::size_t(k)]);
            // A bad continuation byte rejects only the lead; i advances by one, so that byte is
            // read again as a possible lead.
            if ((b & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms are rejected by checking each length's minimum: C0 80 decodes to 0, below
        // 0x80. Surrogates and values above 0x10FFFF are rejected too.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!good || c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string utf8FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) appendUtf8(out, c);
    return out;
}

std::string utf8FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) appendUtf8(out, fromByte(static_cast<unsigned char>(b)));
    return out;
}

std::string cp1252FromUtf8(std::string_view utf8) {
    std::string out;
    // Every code point becomes exactly one byte.
    for (char32_t c : codePointsFromUtf8(utf8)) out += toByte(c);
    return out;
}

}  // namespace corvane::engine
