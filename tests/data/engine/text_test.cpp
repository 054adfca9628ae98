/*
 * Checks conversion between UTF-8 text and Windows-1252 field bytes. Every byte from 0x20 up must
 * survive a round trip. Characters outside the code page, and malformed or cut UTF-8, each become
 * a question mark.
 */
#include "data/engine/text.h"

#include <gtest/gtest.h>

namespace corvane::engine {
namespace {

TEST(Text, Windows1252RoundTripsEveryDefinedByte) {
    std::string all;
    // Starts at 0x20, so the control bytes below it are left out of the round trip.
    for (int b = 0x20; b < 0x100; ++b) all += char(b);
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)), all);
}

TEST(Text, ConvertsAtTheFieldBoundary) {
    struct Case {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Orçamento", "Or\xE7" "amento"},
        {"€ 5", "\x80 5"},
        {"“aspas”", "\x93" "aspas\x94"},
        {"Ω", "?"},           // outside the code page
        {"日本", "??"},
        {"a\xFF" "b", "a?b"},  // malformed UTF-8
        {"\xC3", "?"},        // cut sequence
    };
    for (const Case& c : cases) EXPECT_EQ(cp1252FromUtf8(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(utf8FromCp1252("Jos\xE9"), "José");
}

}  // namespace
}  // namespace corvane::engine
