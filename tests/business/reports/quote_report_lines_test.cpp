// The quotes a quote report covers, chosen without any screen.
#include "business/reports/quote_report_lines.h"

#include <gtest/gtest.h>

#include "business/quotes/quotes_fixture.h"
#include "data/engine/work_area.h"

namespace corvane::reports {
namespace {

// Quote 0000000001 is dated in March for client 000001 and quote 0000000002 in April for client
// 000002, both with status A, so a March selection can match only the first.
TEST(QuoteReportLines, OnlyTheQuotesOfThePeriodAndClientAreCovered) {
    test::QuotesFixture f;
    f.addQuote("0000000001", QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "A");
    f.addQuote("0000000002", QDate(2008, 4, 2), QDate(2008, 4, 30), "000002", "A");
    engine::WorkArea& quotes = *f.areas().area("ORC");
    const QDate march(2008, 3, 1), endOfMarch(2008, 3, 31);
    ASSERT_TRUE(selectQuotes(quotes, {march, endOfMarch, QStringLiteral("A"), false, false, {}}));
    EXPECT_EQ(quotes.text("ORC_Codigo"), "0000000001");
    // Setting the fifth member adds the client code to the match: 000001 keeps the March quote,
    // 000002 leaves none.
    EXPECT_TRUE(selectQuotes(
        quotes, {march, endOfMarch, QStringLiteral("A"), false, true, QStringLiteral("000001")}));
    EXPECT_FALSE(selectQuotes(
        quotes, {march, endOfMarch, QStringLiteral("A"), false, true, QStringLiteral("000002")}));
    // May holds neither quote, so nothing is selected.
    EXPECT_FALSE(selectQuotes(
        quotes, {QDate(2008, 5, 1), QDate(2008, 5, 31), QStringLiteral("A"), false, false, {}}));
    quotes.ordScope(0, std::nullopt);
    quotes.ordScope(1, std::nullopt);
}

}  // namespace
}  // namespace corvane::reports
