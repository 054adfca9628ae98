/*
 * Parses key expressions against a five-field table of two records. It checks the type, key
 * length, text and key each expression yields, the reason given for each refused form, and which
 * value types a search key accepts.
 */
#include "data/engine/cdx/key_expression.h"

#include "cdx_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane::engine::cdx {
namespace {

class KeyExpressionTest : public ::testing::Test {
protected:
    // After the flag byte the offsets are 1, 4, 12, 22 and 23, for a record length of 28.
    test::TestTable table{{{"LOG_CODUSU", 'C', 3, 0},
                           {"LOG_DATA", 'D', 8, 0},
                           {"LOG_VALOR", 'N', 10, 2},
                           {"LOG_ATIVO", 'L', 1, 0},
                           {"LOG_NOME", 'C', 5, 0}}};
    void SetUp() override {
        table.append({"AB", "20240307", "-12.5", "T", "Zé"});
        // The second record has a blank date, a blank amount stored as 0.00 and "n" as its
        // logical; the cases read these back as 0, 0 and F.
        table.append({"XYZ", "", "", "n", "Q"});
    }
    KeyBytes key(const std::string& expression, std::uint32_t record) {
        return KeyExpression::parse(expression, table.fields()).evaluate(table.record(record));
    }
};

TEST_F(KeyExpressionTest, FormsGiveTypeLengthAndKey) {
    // Names and functions match regardless of case, and concatenated lengths add up (3 + 5 = 8).
    // "Zé" is three bytes in UTF-8, so LOG_NOME pads it with two spaces.
    const struct {
        const char* expression;
        KeyType type;
        int length;
        KeyBytes first;
        KeyBytes second;
    } cases[] = {
        {"LOG_CodUsu", KeyType::Character, 3, "AB ", "XYZ"},
        {"LOG_CODUSU+LOG_NOME", KeyType::Character, 8, "AB Zé  ", "XYZQ    "},
        {"LOG_CodUSU+DTos(LOG_Data)", KeyType::Character, 11, "AB 20240307", "XYZ        "},
        {"dtos(log_data)", KeyType::Character, 8, "20240307", "        "},
        {"DAY(LOG_DATA)", KeyType::Numeric, 8, encodeNumber(7), encodeNumber(0)},
        {"LOG_VALOR", KeyType::Numeric, 8, encodeNumber(-12.5), encodeNumber(0)},
        {"LOG_DATA", KeyType::Date, 8, encodeDate(Date::fromYmd(2024, 3, 7)), encodeNumber(0)},
        {"LOG_ATIVO", KeyType::Logical, 1, "T", "F"},
        {" LOG_NOME + LOG_CODUSU ", KeyType::Character, 8, "Zé  AB ", "Q    XYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const KeyExpression expr = KeyExpression::parse(c.expression, table.fields());
        EXPECT_EQ(expr.type(), c.type);
        EXPECT_EQ(expr.keyLength(), c.length);
        // text() keeps the expression exactly as written, case and surrounding spaces included.
        EXPECT_EQ(expr.text(), c.expression);
        EXPECT_EQ(expr.evaluate(table.record(1)), c.first);
        EXPECT_EQ(expr.evaluate(table.record(2)), c.second);
    }
}

TEST_F(KeyExpressionTest, UnsupportedFormsAreRefusedWithTheReason) {
    const struct {
        const char* expression;
        const char* mentions;
    } cases[] = {
        {"NOPE", "NOPE"},
        {"LOG_CODUSU+NOPE", "NOPE"},
        {"UPPER(LOG_NOME)", "UPPER"},
        {"DTOS(LOG_NOME)", "LOG_NOME"},
        {"LOG_CODUSU+LOG_VALOR", "'+'"},
        {"LOG_CODUSU+", "empty"},
        {"DTOS(LOG_DATA", "parenthesis"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        try {
            KeyExpression::parse(c.expression, table.fields());
            ADD_FAILURE() << c.expression << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The message must name the refused part, such as the unknown field or the '+' that
            // mixes types.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(KeyExpressionTest, SearchKeysTakeOnlyValuesOfTheKeyType) {
    const auto parse = [&](const char* text) { return KeyExpression::parse(text, table.fields()); };
    // Character search keys are cut to the key length but never padded, so "AB" stays a two-byte
    // prefix.
    EXPECT_EQ(parse("LOG_CODUSU+LOG_NOME").searchKey(std::string("AB")), "AB");
    EXPECT_EQ(parse("LOG_CODUSU").searchKey(std::string("ABCDEF")), "ABC");
    EXPECT_EQ(parse("LOG_VALOR").searchKey(2.0), encodeNumber(2));
    // A date searches as the number of its Julian day.
    EXPECT_EQ(parse("LOG_DATA").searchKey(Date::fromYmd(2000, 1, 1)), encodeNumber(2451545));
    EXPECT_EQ(parse("LOG_ATIVO").searchKey(true), "T");
    // A value of a type other than the key's gives no search key.
    EXPECT_EQ(parse("LOG_CODUSU").searchKey(2.0), std::nullopt);
    EXPECT_EQ(parse("LOG_VALOR").searchKey(std::string("2")), std::nullopt);
    EXPECT_EQ(parse("LOG_ATIVO").searchKey(Date()), std::nullopt);
}

}  // namespace
}  // namespace corvane::engine::cdx
