#include "ui/fields/date_text.h"
#include "ui/fields/number_picture.h"
#include "ui/fields/picture.h"
#include "ui/fields/typed_number.h"

#include "qt_printing.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::ui {
namespace {

Picture picture(const char* text) { return Picture::parse(QString::fromUtf8(text)); }

TEST(Picture, FunctionsAndTemplateAreTakenApart) {
    const Picture money = picture("@E 999,999.99");
    EXPECT_TRUE(money.european);
    EXPECT_FALSE(money.upperCase);
    EXPECT_EQ(money.pattern, "999,999.99");

    const Picture upper = picture("@!");
    EXPECT_TRUE(upper.upperCase);
    EXPECT_TRUE(upper.pattern.isEmpty());

    const Picture both = picture("@EK 99999");
    EXPECT_TRUE(both.european);
    EXPECT_TRUE(both.clearOnFirstKey);
    EXPECT_EQ(both.pattern, "99999");

    const Picture plain = picture("99.999-999");
    EXPECT_FALSE(plain.european || plain.upperCase || plain.clearOnFirstKey);
    EXPECT_EQ(plain.pattern, "99.999-999");
}

TEST(Picture, TextTemplatesBecomeInputMasksWithFixedLiterals) {
    const struct {
        const char* picture;
        const char* mask;
    } cases[] = {
        {"99.999-999", "00.000-000; "},
        {"(99) 9999-9999", "(00) 0000-0000; "},
        {"AAN-X", "aan-x; "},
        {"!X", ">x!x; "},           // only the '!' position is upper case
        {"@! AX", ">ax; "},         // the whole field is
        {"9#9", "0\\#0; "},         // a literal that is mask syntax is escaped
        {"@!", ""},                 // no template, no mask
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inputMaskFor(picture(c.picture)), QString::fromUtf8(c.mask)) << c.picture;
    }
}

TEST(NumberPicture, ValuesAreLaidIntoTheirTemplate) {
    const struct {
        const char* picture;
        double value;
        const char* shown;
    } cases[] = {
        {"@E 999,999,999.99", 1234.5, "      1.234,50"},
        {"@E 999,999,999.99", 0, "          0,00"},
        {"@E 999,999,999.99", 999999999.99, "999.999.999,99"},
        {"@E 999,999,999.99", -1234.5, "     -1.234,50"},
        {"999,999,999.99", 1234.5, "      1,234.50"},
        {"@E 999,999.999", 1234.5678, "  1.234,568"},
        {"99", 7, " 7"},
        {"99", -5, "-5"},
        {"9,999,999 bytes", 1234567, "1,234,567 bytes"},
        {"9,999,999 bytes", 12, "       12 bytes"},
        // A comma with no point separates digit groups where it stands: no decimals.
        {"@E 999,99", 16, "    16"},
        {"@E 999,99", 1234, " 12.34"},
        // Half away from zero, on the value as written rather than its binary neighbour.
        {"@E 999,999,999.99", 4.995, "          5,00"},
        {"@E 999,999,999.99", 1.005, "          1,01"},
        {"@E 999,999,999.99", 0.005, "          0,01"},
        {"999", 2.5, "  3"},
        {"999", -2.5, " -3"},
        {"@E 999,999,999.99", -0.001, "          0,00"},  // no negative zero
        {"@E 999,999.99", 999999.996, "**********"},      // rounding carries past the width
        // Too wide: asterisks over the whole width.
        {"@E 999,999,999.99", 1e12, "**************"},
        {"99", 100, "**"},
        {"99", -10, "**"},  // the sign needs a place too
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value, picture(c.picture)), QString::fromUtf8(c.shown))
            << c.picture << " " << c.value;
    }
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
        {"@E 999,999,999.99", "1,2,3", std::nullopt},       // two decimal commas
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
        {money, "1,234", std::nullopt,
         "Este campo aceita no máximo 2 casas decimais: \"1,234\"."},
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
        {"999,999.99", "1,234", std::nullopt, "Não foi possível entender o valor \"1,234\": use o ponto"},
    };
    for (const auto& c : cases) {
        const TypedNumber read = readTypedNumber(QString::fromUtf8(c.typed), picture(c.picture));
        EXPECT_EQ(read.value, c.stored) << c.picture << " [" << c.typed << "]";
        const QString refusal = QString::fromUtf8(c.refusal);
        EXPECT_EQ(read.refusal.left(refusal.size()), refusal) << c.picture << " [" << c.typed << "]";
        EXPECT_EQ(read.refusal.isEmpty(), c.stored.has_value()) << c.picture << " [" << c.typed << "]";
    }
}

TEST(NumberPicture, TypingIsRefusedOnlyWhenItCannotBecomeANumber) {
    const Picture money = picture("@E 999,999,999.99");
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

TEST(DateText, DatesShowAsDayMonthYear) {
    EXPECT_EQ(formatDate(QDate(2008, 5, 10)), "10/05/2008");
    EXPECT_EQ(formatDate(QDate()), "  /  /    ");
}

TEST(DateText, TypedDatesAreReadWithTwoDigitYearsFrom1960) {
    const struct {
        const char* typed;
        std::optional<QDate> date;
    } cases[] = {
        {"10/05/2008", QDate(2008, 5, 10)},
        {"01/02/59  ", QDate(2059, 2, 1)},
        {"01/02/60", QDate(1960, 2, 1)},
        {"31/12/99", QDate(1999, 12, 31)},
        {"01/01/00", QDate(2000, 1, 1)},
        {"1 /2 /08  ", QDate(2008, 2, 1)},
        {"29/02/2008", QDate(2008, 2, 29)},
        {"  /  /    ", QDate()},  // the empty date
        {"", QDate()},
        {"31/02/2008", std::nullopt},
        {"29/02/2009", std::nullopt},
        {"01/13/2008", std::nullopt},
        {"00/01/2008", std::nullopt},
        {"01/02/    ", std::nullopt},  // a part left blank
        {"01/02/208 ", std::nullopt},
        {"1a/02/2008", std::nullopt},
        {"01022008", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDate(QString::fromUtf8(c.typed)), c.date) << "[" << c.typed << "]";
    }
    EXPECT_EQ(parseDate(QStringLiteral("01/01/59"), 1900), QDate(1959, 1, 1));
}

}  // namespace
}  // namespace corvane::ui
