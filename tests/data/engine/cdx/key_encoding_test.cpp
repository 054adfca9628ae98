/*
 * Checks key encodings against fixed byte examples and against general properties: numbers
 * round-trip and sort by their bytes, a date encodes as its Julian day number, and character and
 * logical keys take their fixed forms.
 */
#include "data/engine/cdx/key_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace corvane::engine::cdx {
namespace {

// Renders bytes as upper-case hex pairs separated by spaces: the bytes 0xBF 0xF0 give "BF F0".
std::string hex(const KeyBytes& key) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(KeyEncoding, NumbersMatchTheFormatExamples) {
    const struct {
        double value;
        const char* bytes;
    } cases[] = {
        {0, "80 00 00 00 00 00 00 00"},  {-0.0, "80 00 00 00 00 00 00 00"},
        {1, "BF F0 00 00 00 00 00 00"},  {6, "C0 18 00 00 00 00 00 00"},
        {11, "C0 26 00 00 00 00 00 00"}, {31, "C0 3F 00 00 00 00 00 00"},
        {-1, "40 0F FF FF FF FF FF FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(encodeNumber(c.value)), c.bytes) << c.value;
        // Decoding must return the value; -0.0 passes because it compares equal to 0.
        EXPECT_EQ(decodeNumber(encodeNumber(c.value)), c.value);
    }
}

TEST(KeyEncoding, ByteOrderIsNumericOrder) {
    // A fixed seed keeps the 500 values the same on every run, and each value is rounded to two
    // decimals.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> amounts(-1e9, 1e9);
    std::vector<double> values{0.0, -0.0, 0.01, -0.01, 1e300, -1e300};
    for (int i = 0; i < 500; ++i) values.push_back(std::round(amounts(random) * 100) / 100);
    std::sort(values.begin(), values.end());
    for (std::size_t i = 1; i < values.size(); ++i) {
        const KeyBytes a = encodeNumber(values[i - 1]), b = encodeNumber(values[i]);
        // 0.0 and -0.0 compare equal and sort next to each other, so they must encode alike; every
        // other pair of neighbours must rise strictly in bytes.
        if (values[i - 1] == values[i])
            EXPECT_EQ(a, b);
        else
            EXPECT_LT(a, b) << values[i - 1] << " < " << values[i];
    }
}

TEST(KeyEncoding, DateIsItsJulianDayAsANumber) {
    EXPECT_EQ(Date::fromYmd(2000, 1, 1).julianDay(), 2451545);
    EXPECT_EQ(hex(encodeDate(Date::fromYmd(2000, 1, 1))), "C1 42 B4 2C 80 00 00 00");
    // A blank Date encodes as 0, so it sorts before any real date.
    EXPECT_EQ(encodeDate(Date()), encodeNumber(0));
    EXPECT_LT(encodeDate(Date()), encodeDate(Date::fromYmd(1, 1, 1)));
}

TEST(KeyEncoding, CharacterAndLogical) {
    EXPECT_EQ(encodeCharacter("AB", 4), "AB  ");
    EXPECT_EQ(encodeCharacter("ABCDEF", 4), "ABCD");
    EXPECT_EQ(encodeLogical(true), "T");
    EXPECT_EQ(encodeLogical(false), "F");
    EXPECT_EQ(padByte(KeyType::Character), 0x20);
    EXPECT_EQ(padByte(KeyType::Numeric), 0x00);
    EXPECT_EQ(padByte(KeyType::Date), 0x00);
}

}  // namespace
}  // namespace corvane::engine::cdx
