/*
 * Tests the text pictures used for display and entry. Picture::parse splits the '@' function
 * letters from the template. inputMaskFor turns a template into a Qt input mask, and formatNumber
 * lays a value into its template. formatDate and parseDate convert between QDate and the
 * dd/mm/yyyy text.
 */
#include "business/pictures/date_text.h"
#include "business/pictures/number_picture.h"
#include "business/pictures/picture.h"

#include "support/qt_printing.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::pictures {
namespace {

Picture picture(const char* text) {
    return Picture::parse(QString::fromUtf8(text));
}

// The letters after '@' and up to the space are functions: E sets european, K sets clearOnFirstKey
// and ! sets upperCase. The rest is the template.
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

// In Qt mask syntax, 9 becomes 0 (digit required) and A, N and X become a, n and x. The trailing
// "; " makes blank the fill character. ">x!" upper-cases one position and then turns case
// conversion off.
TEST(Picture, TextTemplatesBecomeInputMasksWithFixedLiterals) {
    const struct {
        const char* picture;
        const char* mask;
    } cases[] = {
        {"99.999-999", "00.000-000; "},
        {"(99) 9999-9999", "(00) 0000-0000; "},
        {"AAN-X", "aan-x; "},
        {"!X", ">x!x; "},    // only the '!' position is upper case
        {"@! AX", ">ax; "},  // the whole field is
        {"9#9", "0\\#0; "},  // a literal that is mask syntax is escaped
        {"@!", ""},          // no template, no mask
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inputMaskFor(picture(c.picture)), QString::fromUtf8(c.mask)) << c.picture;
    }
}

// Take "@E 999,999,999.99" with 1234.5: E swaps the separators, giving "1.234,50", right-aligned
// to the template's 14 characters with 6 spaces. 999999.996 rounds to 1000000,00, which needs
// seven integer digits where 999,999 has six, so all 10 places become asterisks.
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

TEST(DateText, DatesShowAsDayMonthYear) {
    // An invalid QDate shows as the blank template with its slashes.
    EXPECT_EQ(formatDate(QDate(2008, 5, 10)), "10/05/2008");
    EXPECT_EQ(formatDate(QDate()), "  /  /    ");
}

// A two-digit year of 60 to 99 lands in the 1900s and 00 to 59 in the 2000s. Trailing blanks and
// single digits padded by a space are accepted. The extra argument moves the start, so with 1900,
// "59" gives 1959.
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
}  // namespace corvane::pictures
