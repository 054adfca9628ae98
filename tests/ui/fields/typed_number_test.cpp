#include "ui/fields/typed_number.h"

#include "support/qt_printing.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::ui {
namespace {

pictures::Picture picture(const char* text) {
    return pictures::Picture::parse(QString::fromUtf8(text));
}

TEST(NumberPicture, TypedTextIsReadUnderItsPicture) {
    const struct {
        const char* picture;
        const char* typed;
        std::optional<double> value;
    } cases[] = {
        {"@E 999,999,999.99", "1.234,5", 1234.5},
        {"@E 999,999,999.99", "      1.234,50", 1234.5},
        {"@E 999,999,999.99", "1234", 1234},
        {"@E 999,999,999.99", "-12,3", -12.3},
        {"@E 999,999,999.99", "", 0},
        {"999,999,999.99", "1,234.5", 1234.5},
        {"@K 99999", "42", 42},
        {"@E 999,999,999.99", "1,2,3", std::nullopt},  // two decimal commas
        {"@E 999,999,999.99", "12a", std::nullopt},
        {"@E 999,999,999.99", "1,234", std::nullopt},       // more decimals than shown
        {"@E 999,999,999.99", "1234567890", std::nullopt},  // more digits than shown
        {"@E 999,999,999.99", "-", std::nullopt},
        {"@E 999,999,999.99", "**************", std::nullopt},
        {"99", "1.5", std::nullopt},  // no decimals in the template
        {"99", "123", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readTypedNumber(QString::fromUtf8(c.typed), picture(c.picture)).value, c.value)
            << c.picture << " [" << c.typed << "]";
    }
}

// What a user types into money, quantity and size fields, and what is
// stored: a point from the keypad is read as the decimal mark where that is
// the only reading; where it is not, nothing is stored and the user is told.
TEST(NumberPicture, APointTypedUnderACommaPictureIsTheDecimalMarkOrRefused) {
    const char* money = "@E 999,999,999.99";
    const char* quantity = "@E 999,999,999.999";
    const char* size = "@E 999,99";
    const struct {
        const char* picture;
        const char* typed;
        std::optional<double> stored;
        const char* refusal;  // the start of the message when nothing is stored
    } cases[] = {
        {money, "1234.5", 1234.5, ""},
        {money, "1234.56", 1234.56, ""},
        {money, "0.5", 0.5, ""},
        {money, ".5", 0.5, ""},
        {money, "1234.", 1234, ""},
        {money, "-12.3", -12.3, ""},
        {money, "1.234,5", 1234.5, ""},
        {money, "1.234.567", 1234567, ""},
        {money, "1.234.567,89", 1234567.89, ""},
        {money, "1.234", std::nullopt,
         "Não foi possível entender o valor \"1.234\": use a vírgula para separar os decimais, "
         "por exemplo 1.234,50."},
        {money, "1234.567", std::nullopt, "Não foi possível entender"},
        {money, "12.34.56", std::nullopt, "Não foi possível entender"},
        {money, "1.2345,00", std::nullopt, "Não foi possível entender"},
        {money, "1..234,00", std::nullopt, "Não foi possível entender"},
        {money, ".123", std::nullopt, "Não foi possível entender"},
        {money, "1,234", std::nullopt, "Este campo aceita no máximo 2 casas decimais: \"1,234\"."},
        {money, "1234567890.5", std::nullopt,
         "O valor \"1234567890.5\" é grande demais para este campo."},
        {money, "-", std::nullopt, "O valor digitado não é um número: \"-\"."},
        {quantity, "1.5", 1.5, ""},
        {quantity, "2.125", 2.125, ""},
        {quantity, "1.234", 1.234, ""},  // as many digits as the decimals: the keypad's mark
        {quantity, "1.234,5", 1234.5, ""},
        {quantity, "1.234.567", 1234567, ""},
        {quantity, "1.2345", std::nullopt, "Não foi possível entender"},
        {quantity, "0,0005", std::nullopt, "Este campo aceita no máximo 3 casas decimais"},
        {size, "16", 16, ""},
        {size, "16.5", std::nullopt, "Este campo não aceita casas decimais: \"16.5\"."},
        {size, "16,5", std::nullopt, "Este campo não aceita casas decimais"},
        {size, "1.6.5", std::nullopt,
         "Não foi possível entender o valor \"1.6.5\": digite apenas os algarismos, sem pontos."},
        // The other way round under a point picture.
        {"999,999.99", "1234,5", 1234.5, ""},
        {"999,999.99", "1,234.5", 1234.5, ""},
        {"999,999.99", "1,234", std::nullopt,
         "Não foi possível entender o valor \"1,234\": use o ponto"},
    };
    for (const auto& c : cases) {
        const TypedNumber read = readTypedNumber(QString::fromUtf8(c.typed), picture(c.picture));
        EXPECT_EQ(read.value, c.stored) << c.picture << " [" << c.typed << "]";
        const QString refusal = QString::fromUtf8(c.refusal);
        EXPECT_EQ(read.refusal.left(refusal.size()), refusal)
            << c.picture << " [" << c.typed << "]";
        EXPECT_EQ(read.refusal.isEmpty(), c.stored.has_value())
            << c.picture << " [" << c.typed << "]";
    }
}

TEST(NumberPicture, TypingIsRefusedOnlyWhenItCannotBecomeANumber) {
    const pictures::Picture money = picture("@E 999,999,999.99");
    EXPECT_EQ(numberEntryState("1.234,5", money), EntryState::Acceptable);
    EXPECT_EQ(numberEntryState("", money), EntryState::Acceptable);
    EXPECT_EQ(numberEntryState("-", money), EntryState::Intermediate);
    // A value too wide to show can be deleted a character at a time.
    EXPECT_EQ(numberEntryState("*************", money), EntryState::Intermediate);
    // A point may still turn out to group thousands ("1.234" on its way to "1.234,50").
    EXPECT_EQ(numberEntryState("1.234", money), EntryState::Intermediate);
    EXPECT_EQ(numberEntryState("1234.", money), EntryState::Acceptable);
    EXPECT_EQ(numberEntryState("12a", money), EntryState::Invalid);
    EXPECT_EQ(numberEntryState("1,234", money), EntryState::Invalid);
    EXPECT_EQ(numberEntryState("1234567890", money), EntryState::Invalid);
}

}  // namespace
}  // namespace corvane::ui
