// Quote amounts: exact products and sums, rounded half away from zero only
// when stored or shown with two decimals.
#include "business/quotes/money.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::quotes {
namespace {

struct Line {
    double quantity;
    double value;
};

TEST(MoneyTest, LinesAndTotalsRoundOnlyAtTheEnd) {
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::int64_t totalCents;         // the quote's total as stored
        std::int64_t sumOfRoundedLines;  // what rounding each line first would give
    } cases[] = {
        {"1,500 × 3,33 = 4,995", {{1.5, 3.33}}, 500, 500},
        {"three lines of 4,995", {{1.5, 3.33}, {1.5, 3.33}, {1.5, 3.33}}, 1499, 1500},
        {"0,333 × 0,01 twice", {{0.333, 0.01}, {0.333, 0.01}}, 1, 0},
        {"a discount line", {{2, 10.0}, {1, -0.5}}, 1950, 1950},
        {"negative half rounds away from zero", {{1.5, -3.33}}, -500, -500},
        {"0,1 × 0,1 (not exact in binary)", {{0.1, 0.1}}, 1, 1},
        {"the widest quantity and value",
         {{999999.999, 999999999.99}},
         99999999899000000,
         99999999899000000},
    };
    for (const Case& c : cases) {
        Amount total;
        std::int64_t rounded = 0;
        for (const Line& l : c.lines) {
            const Amount line = Amount::line(thousandths(l.quantity), cents(l.value));
            total += line;
            rounded += line.roundedCents();
        }
        EXPECT_EQ(total.roundedCents(), c.totalCents) << c.what;
        EXPECT_EQ(rounded, c.sumOfRoundedLines) << c.what;
    }
}

TEST(MoneyTest, FieldValuesBecomeTheirDigits) {
    EXPECT_EQ(cents(3.33), 333);  // 3.33 × 100 is 332.999… as a double
    EXPECT_EQ(cents(0.29), 29);
    EXPECT_EQ(thousandths(1.5), 1500);
    EXPECT_EQ(thousandths(0.001), 1);
    EXPECT_EQ(cents(-12.35), -1235);
    EXPECT_EQ(Amount::line(1500, 333).twoDecimals(), 5.0);
}

}  // namespace
}  // namespace corvane::quotes
