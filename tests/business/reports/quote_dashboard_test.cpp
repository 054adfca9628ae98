// The dashboard's figures counted by hand over the small folder of
// dashboard_fixture.h.
#include "business/reports/quote_dashboard.h"

#include <gtest/gtest.h>

#include "business/reports/dashboard_fixture.h"
#include "data/engine/work_area.h"

namespace corvane::reports {
namespace {

class QuoteDashboardTest : public ::testing::Test {
protected:
    // Each test starts from the twelve quotes of addDashboardQuotes: quote 0000000011 is deleted,
    // and so is client 000003.
    void SetUp() override { addDashboardQuotes(f); }

    QuoteDashboard read(const QDate& from, const QDate& to) {
        return readQuoteDashboard(f.areas(), from, to);
    }

    test::QuotesFixture f;
    const QDate from = kDashboardFrom;
    const QDate to = kDashboardTo;
};

TEST_F(QuoteDashboardTest, PeriodFiguresAreTheHandCountedOnes) {
    const QuoteDashboard d = read(from, to);
    const StatusTallies& p = d.period;
    // A tally is a count and a sum in integer cents, so 250'50 means R$ 250,50. Open is quotes 3
    // and 12. Finished is quotes 2, 4, 6 and 7: quote 4 counts though its client is deleted, and
    // quote 6 though it has no client. Quotes 1 and 10 fall outside the period, and 11 is deleted.
    EXPECT_EQ(p.open, (StatusTally{2, 250'50 + 20}));
    EXPECT_EQ(p.finished, (StatusTally{4, 1000'10 + 3000'00 + 10'00 + 1500'00}));
    EXPECT_EQ(p.cancelled, (StatusTally{2, 99'99 + 10}));
    EXPECT_EQ(p.other, (StatusTally{1, 700'00}));
    EXPECT_EQ(p.all(), (StatusTally{9, 6560'89}));
    // 656089 / 9 = 72898.78 cents and the expected value is 72899, so the average is rounded, not
    // truncated.
    EXPECT_EQ(p.averageCents(), 728'99);  // 6.560,89 / 9 = 728,9878
    ASSERT_TRUE(p.conversionRate());
    // The rate is 4 finished over 4 finished plus 2 cancelled; open and other quotes take no part
    // in it.
    EXPECT_DOUBLE_EQ(*p.conversionRate(), 4.0 / 6.0);
}

TEST_F(QuoteDashboardTest, EveryMonthOfThePeriodHasItsSeries) {
    const QuoteDashboard d = read(from, to);
    struct Expected {
        int year, month;
        StatusTally open, finished, cancelled, other;
        std::optional<double> conversion;
    };
    // There is one entry per calendar month, including December 2007 with every tally empty. The
    // rate is finished / (finished + cancelled): November 2/2 = 1, January 2/3, and February 0/1 =
    // 0 despite its other quote. December has neither, so it has no rate.
    const std::vector<Expected> expected = {
        {2007, 11, {1, 250'50}, {2, 4000'10}, {}, {}, 1.0},
        {2007, 12, {}, {}, {}, {}, std::nullopt},
        {2008, 1, {1, 20}, {2, 1510'00}, {1, 99'99}, {}, 2.0 / 3.0},
        {2008, 2, {}, {}, {1, 10}, {1, 700'00}, 0.0},
    };
    ASSERT_EQ(d.months.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(monthLabel(expected[i].year, expected[i].month).toStdString());
        const MonthTallies& m = d.months[i];
        EXPECT_EQ(m.year, expected[i].year);
        EXPECT_EQ(m.month, expected[i].month);
        EXPECT_EQ(m.quotes.open, expected[i].open);
        EXPECT_EQ(m.quotes.finished, expected[i].finished);
        EXPECT_EQ(m.quotes.cancelled, expected[i].cancelled);
        EXPECT_EQ(m.quotes.other, expected[i].other);
        // Presence of the rate is checked first, and the values are compared only when both sides
        // have one.
        EXPECT_EQ(m.quotes.conversionRate().has_value(), expected[i].conversion.has_value());
        if (expected[i].conversion && m.quotes.conversionRate()) {
            EXPECT_DOUBLE_EQ(*m.quotes.conversionRate(), *expected[i].conversion);
        }
    }
}

TEST_F(QuoteDashboardTest, TopClientsByFinishedTotalKeepADeletedClientWithoutName) {
    const QuoteDashboard d = read(from, to);
    // The order is by finished total, largest first. Deleted client 000003 keeps its place with an
    // empty name. 000001's 1.000,10 is quote 2 alone: its quote 11 is deleted and quote 1 is
    // before the period.
    ASSERT_EQ(d.topClients.size(), 3u);  // the quote without a client is nobody's
    EXPECT_EQ(d.topClients[0].code, "000003");
    EXPECT_EQ(d.topClients[0].name, QString());
    EXPECT_EQ(d.topClients[0].finishedCents, 3000'00);
    EXPECT_EQ(d.topClients[1].code, "000002");
    EXPECT_EQ(d.topClients[1].name, QStringLiteral("Bruno & Filhos Ltda."));
    EXPECT_EQ(d.topClients[1].finishedCents, 1500'00);
    EXPECT_EQ(d.topClients[1].finishedCount, 1);
    EXPECT_EQ(d.topClients[2].code, "000001");
    EXPECT_EQ(d.topClients[2].name, QStringLiteral("Ana Lúcia Comércio de Papéis"));
    EXPECT_EQ(d.topClients[2].finishedCents, 1000'10);
}

TEST_F(QuoteDashboardTest, ThePeriodsEdgesAreIncluded) {
    struct Case {
        const char* what;
        QDate from, to;
        int quotes;
        std::size_t months;
    };
    // Both ends of the period count. The first day alone holds only quote 2. "Last day and the day
    // after" takes quotes 8 and 10 over February and March. 15/11 to 20/01 takes quotes 3, 4, 5, 7
    // and 12 over three months. A reversed period or an invalid start gives no quotes and no
    // months.
    const std::vector<Case> cases = {
        {"first day alone", {2007, 11, 1}, {2007, 11, 1}, 1, 1},
        {"day before the period", {2007, 10, 31}, {2007, 10, 31}, 1, 1},
        {"last day and the day after", {2008, 2, 29}, {2008, 3, 1}, 2, 2},
        {"a month without quotes", {2007, 12, 1}, {2007, 12, 31}, 0, 1},
        {"from mid-month to mid-month", {2007, 11, 15}, {2008, 1, 20}, 5, 3},
        {"every quote", {2007, 1, 1}, {2008, 12, 31}, 11, 24},
        {"reversed", {2008, 2, 29}, {2007, 11, 1}, 0, 0},
        {"no initial date", {}, {2008, 2, 29}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QuoteDashboard d = read(c.from, c.to);
        EXPECT_EQ(d.period.all().count, c.quotes);
        EXPECT_EQ(d.months.size(), c.months);
    }
}

TEST_F(QuoteDashboardTest, TheDateTagIsLeftWithoutScope) {
    read(from, to);
    // After the read, goTop lands on the first quote and ordKeyCount counts all twelve records the
    // fixture added, so the read leaves no date scope on the table.
    engine::WorkArea& quotes = *f.areas().area("ORC");
    quotes.goTop();
    EXPECT_EQ(quotes.text("ORC_Codigo"), "0000000001");
    EXPECT_EQ(quotes.ordKeyCount(), 12);
}

TEST(QuoteDashboard, OnlyTheTenLargestClientsTiesByCode) {
    test::QuotesFixture f;
    const QDate day(2010, 5, 10);
    // Codes run from 000011 to 000022 with totals of c × 100, except c = 4 at 300, which ties
    // 000013. The quote of 000022 is open, not finished.
    for (int c = 1; c <= 12; ++c) {
        const std::string code = "0000" + std::to_string(10 + c);  // 000011 … 000022
        f.addClient(code, "Cliente " + std::to_string(c));
        // 000013 and 000014 tie; 000022 has only an open quote.
        const double total = c == 4 ? 300 : c * 100.0;
        f.addQuote("00000000" + std::to_string(10 + c), day, day, code, c == 12 ? "A" : "F", total);
    }
    const QuoteDashboard d = readQuoteDashboard(f.areas(), day, day);
    std::vector<std::string> codes;
    for (const ClientTotal& c : d.topClients) codes.push_back(c.code);
    // These are the ten largest finished totals: 1.100 down to 500, then the tie at 300 broken by
    // code (000013 before 000014), then 200. 000011's 100 would be eleventh and is dropped.
    EXPECT_EQ(codes, (std::vector<std::string>{"000021", "000020", "000019", "000018", "000017",
                                               "000016", "000015", "000013", "000014", "000012"}));
}

TEST(QuoteDashboard, DefaultPeriodIsTwelveWholeMonthsAndTheCurrentOne) {
    struct Case {
        QDate today, from, to;
    };
    // The period starts on the first day of the same month a year earlier and ends on the last day
    // of today's month. So 13/12/2026 gives 01/12/2025 to 31/12/2026, and 29/02/2024 ends on that
    // leap day.
    const std::vector<Case> cases = {
        {{2026, 12, 13}, {2025, 12, 1}, {2026, 12, 31}},
        {{2024, 2, 29}, {2023, 2, 1}, {2024, 2, 29}},
        {{2026, 1, 1}, {2025, 1, 1}, {2026, 1, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const DashboardPeriod p = defaultDashboardPeriod(c.today);
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
    }
}

TEST(QuoteDashboard, MonthLabelsArePortuguese) {
    // Each label is a three-letter lowercase Portuguese month, a slash and the full year.
    EXPECT_EQ(monthLabel(2008, 2), QStringLiteral("fev/2008"));
    EXPECT_EQ(monthLabel(2007, 12), QStringLiteral("dez/2007"));
}

}  // namespace
}  // namespace corvane::reports
