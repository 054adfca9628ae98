/*
 * Pins encipher and decipher: one fixed output under an explicit empty key, empty input staying
 * empty, and for varied texts (a NUL, high bytes, 300 characters) a result of the same length that
 * deciphers back under each key.
 */
#include "data/switch_cipher.h"

#include <gtest/gtest.h>

namespace corvane::data {
namespace {

TEST(SwitchCipher, KnownBytesWithoutKey) {
    EXPECT_EQ(encipher("abc", ""), "\x62\xC2\x81");
    EXPECT_EQ(decipher("\x62\xC2\x81", ""), "abc");
    EXPECT_EQ(encipher(""), "");
}

TEST(SwitchCipher, RoundTripsAndKeepsTheLength) {
    const std::string texts[] = {"No", "Nao", "Yes", "Sim", "Si", "x", "Tigre azul 7 e mais",
                                 std::string("\0\xFF\x80 ", 4), std::string(300, 'z')};
    for (const std::string& t : texts) {
        // Both the default key and an empty one.
        for (std::string_view key : {kSwitchKey, std::string_view()}) {
            const std::string e = encipher(t, key);
            EXPECT_EQ(e.size(), t.size());
            EXPECT_EQ(decipher(e, key), t);
        }
    }
    EXPECT_NE(encipher("No"), encipher("No", ""));  // the key takes part
}

}  // namespace
}  // namespace corvane::data
