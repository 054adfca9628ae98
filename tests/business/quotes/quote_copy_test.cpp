// A quote copied into a new one without any screen, with another station on
// the same data folder: what the copy takes from the original, the code
// taken meanwhile, the original locked or deleted elsewhere, and a copy
// that cannot be completed.
#include "business/quotes/quote_copy.h"

#include <gtest/gtest.h>

#include "data/engine/workspace.h"
#include "business/quotes/quotes_fixture.h"

namespace corvane::quotes {
namespace {

using test::StoredLine;

const QDate kToday(2026, 12, 12);

class QuoteCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prices today differ from those the original was made with.
        f.addItem("0000000001", "Parafuso", "UN", 9.99);
        f.addItem("0000000002", "Porca", "CX", 7.77);
        f.addQuote("0000000005", QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "F", 14.49);
        // Line 002 was removed; the newest is 003.
        f.addLine("0000000005", "001", "0000000002", 2, 4.75);
        f.addLine("0000000005", "003", "0000000001", 1.5, 3.33);
        ASSERT_EQ(saveObservation(f.other(), QStringLiteral("0000000005"),
                                  QStringLiteral("Entrega em obra, frete pago")),
                  Result::Done);
    }

    QuoteCopy copy(const char* code = "0000000006") {
        return copyQuote(f.areas(), QStringLiteral("0000000005"), QString::fromLatin1(code),
                         kToday);
    }

    test::QuotesFixture f;
};

TEST_F(QuoteCopyTest, TheCopyIsANewOpenQuoteOfTodayWithTheOriginalsLinesAndPrices) {
    const QuoteCopy made = copy();
    ASSERT_EQ(made.result, Result::Done);
    EXPECT_FALSE(made.renumbered);
    EXPECT_EQ(made.header.code, "0000000006");
    EXPECT_EQ(f.quoteField("0000000006", "ORC_Situ"), "A");
    EXPECT_EQ(f.quoteField("0000000006", "ORC_Data"), "20261212");
    EXPECT_EQ(f.quoteField("0000000006", "ORC_Prazo"), "20261226");  // 14 days, as the original
    EXPECT_EQ(f.quoteField("0000000006", "ORC_CodCli"), "000001");
    EXPECT_EQ(f.quoteField("0000000006", "ORC_OBS").substr(0, 27), "Entrega em obra, frete pago");
    // Numbered from 001 in the original's order, at the original's prices:
    // 9,50 + 4,995 = 14,495 → 14,50.
    EXPECT_EQ(f.lines("0000000006"),
              (std::vector<StoredLine>{
                  {"0000000006", "001", "0000000002", "         2.000", "          4.75"},
                  {"0000000006", "002", "0000000001", "         1.500", "          3.33"}}));
    EXPECT_EQ(f.quoteField("0000000006", "ORC_Total"), "         14.50");
    // The original stays as it was.
    EXPECT_EQ(f.quoteField("0000000005", "ORC_Situ"), "F");
    EXPECT_EQ(f.lineNumbers("0000000005"), (std::vector<std::string>{"001", "003"}));
}

TEST_F(QuoteCopyTest, TheDeadlineKeepsItsDistanceFromTheDate) {
    struct Case {
        QDate date, deadline;
        QDate expected;
    } cases[] = {
        {QDate(2008, 3, 17), QDate(2008, 3, 31), kToday.addDays(14)},
        {QDate(2008, 3, 17), QDate(2008, 3, 17), kToday},
        {QDate(2008, 3, 17), QDate(2008, 3, 10), kToday.addDays(-7)},  // typed before its date
        {QDate(2008, 2, 28), QDate(2008, 3, 1), kToday.addDays(2)},    // over a 29th of February
        {QDate(2008, 3, 17), QDate(), QDate()},                        // none: none
        {QDate(), QDate(2008, 3, 31), kToday},                         // no date to count from
    };
    for (const Case& c : cases)
        EXPECT_EQ(shiftedDeadline(c.date, c.deadline, kToday), c.expected)
            << c.date.toString().toStdString() << " " << c.deadline.toString().toStdString();
}

TEST_F(QuoteCopyTest, ACodeTakenMeanwhileGivesTheNextFreeOne) {
    // Another station saved a quote under the code proposed to this user.
    f.addQuote("0000000006", kToday, kToday, "", "A");
    const QuoteCopy made = copy("0000000006");
    ASSERT_EQ(made.result, Result::Done);
    EXPECT_TRUE(made.renumbered);
    EXPECT_EQ(made.header.code, "0000000007");
    EXPECT_EQ(f.lineNumbers("0000000007"), (std::vector<std::string>{"001", "002"}));
    EXPECT_TRUE(f.lines("0000000006").empty());
}

TEST_F(QuoteCopyTest, NothingIsWrittenWhenTheOriginalIsHeldOrGone) {
    const std::vector<std::string> before = f.quoteCodes();
    // Another station is adding a line to the original at this moment.
    engine::WorkArea& quotes = *f.other().area("ORC");
    quotes.goTo(1);
    ASSERT_TRUE(quotes.rlock());
    EXPECT_EQ(copy().result, Result::Locked);
    quotes.unlock();
    EXPECT_EQ(f.quoteCodes(), before);
    ASSERT_EQ(deleteQuote(f.other(), QStringLiteral("0000000005")), Result::Done);
    EXPECT_EQ(copy().result, Result::Gone);
    EXPECT_TRUE(f.quoteField("0000000006", "ORC_Codigo").empty());
}

TEST_F(QuoteCopyTest, ACopyThatCannotBeCompletedIsTakenBack) {
    // Lines written by another program whose sum ORC_Total cannot hold.
    f.addLine("0000000005", "004", "0000000001", 10, 99999999999.99);
    const QuoteCopy made = copy();
    EXPECT_EQ(made.result, Result::TooLarge);
    EXPECT_TRUE(f.quoteDeleted("0000000006"));
    EXPECT_TRUE(f.lines("0000000006").empty());
    EXPECT_EQ(f.lineNumbers("0000000005").size(), 3u);
}

}  // namespace
}  // namespace corvane::quotes
