// The station's snapshot of the quote list: which quotes a filter selects,
// through which tag, and in which order they are shown.
#include "business/quotes/quote_snapshot.h"

#include <gtest/gtest.h>

#include "data/engine/workspace.h"
#include "business/quotes/quotes_fixture.h"

namespace corvane::quotes {
namespace {

class QuoteSnapshotTest : public ::testing::Test {
protected:
    // Seven quotes over two clients and four statuses. Quote 0000000007 would match the opening
    // filter, but the other station deletes it, so it must not appear in any row.
    void SetUp() override {
        f.addClient("000001", "Bruno");
        f.addClient("000002", "Ana");
        const QDate d17(2008, 3, 17);
        f.addQuote("0000000001", d17, QDate(2008, 3, 20), "000001", "A", 10);
        f.addQuote("0000000002", d17, QDate(2008, 4, 30), "000002", "F", 20);
        f.addQuote("0000000003", d17, QDate(2008, 3, 18), "", "C", 30);
        f.addQuote("0000000004", d17, QDate(2008, 3, 19), "000001", "T", 40);
        f.addQuote("0000000005", QDate(2008, 3, 10), d17, "000002", "A", 50);
        f.addQuote("0000000006", QDate(2008, 2, 1), d17, "000001", "F", 60);
        f.addQuote("0000000007", d17, d17, "000001", "A", 70);
        deleteQuote7();
    }

    // Record 7 is quote 0000000007 because the records are appended in order. The other workspace
    // locks, deletes, commits and unlocks in turn.
    void deleteQuote7() {
        engine::WorkArea& quotes = *f.other().area("ORC");
        quotes.goTo(7);
        ASSERT_TRUE(quotes.rlock());
        quotes.deleteRecord();
        quotes.commit();
        quotes.unlock();
    }

    // The snapshot's rows from its top, in its order: "code name;".
    std::string rows() {
        // TOR is this station's snapshot table, read in whichever tag showSorted set. substr(9)
        // keeps the last digit of the ten-digit code.
        engine::WorkArea& snapshot = *f.areas().area("TOR");
        std::string out;
        for (snapshot.goTop(); !snapshot.eof(); snapshot.skip())
            out += snapshot.text("ORC_Codigo").substr(9) + " " + snapshot.text("ORC_NomeC") + ";";
        return out;
    }

    test::QuotesFixture f;
};

// In these cases only the Data sort selects by date, while Prazo, Codigo and Cliente select by
// deadline. That is why the client case sorted by Codigo finds quote 6, dated in February. The
// third status switch on its own keeps C, and T does not show even with all three switches on.
TEST_F(QuoteSnapshotTest, FiltersSelectByDateOrDeadlineStatusAndClient) {
    const QDate d17(2008, 3, 17);
    struct Case {
        const char* what;
        QuoteFilter filter;
        const char* rows;
    } cases[] = {
        {"the list opening: today's quotes of every status but T",
         {d17, d17, true, true, true, "", SortChoice::Data},
         "1 Bruno;2 Ana;3 ;"},
        {"by deadline the period is the deadline's",
         {d17, d17, true, true, true, "", SortChoice::Prazo},
         "5 Ana;6 Bruno;"},
        {"a client by date",
         {QDate(2008, 2, 1), QDate(2008, 3, 31), true, true, true, "000001", SortChoice::Data},
         "6 Bruno;1 Bruno;"},
        {"a client by deadline",
         {d17, QDate(2008, 3, 20), true, true, true, "000001", SortChoice::Codigo},
         "1 Bruno;6 Bruno;"},
        {"only the cancelled", {d17, d17, false, false, true, "", SortChoice::Data}, "3 ;"},
        {"no status switch on", {d17, d17, false, false, false, "", SortChoice::Data}, ""},
        {"no initial date: from the first",
         {QDate(), QDate(2008, 3, 16), true, true, true, "", SortChoice::Data},
         "6 Bruno;5 Ana;"},
        {"a client without a final date: to the last",
         {d17, QDate(), true, true, true, "000002", SortChoice::Prazo},
         "5 Ana;2 Ana;"},
        {"by client name, the period on the deadline",
         {d17, QDate(2008, 3, 20), true, true, true, "", SortChoice::Cliente},
         "3 ;5 Ana;6 Bruno;1 Bruno;"},  // equal names in the order selected
    };
    for (const Case& c : cases) {
        // The tag is chosen before filling, so the rows come back in that tag's order.
        showSorted(f.areas(), c.filter.sort);
        fillSnapshot(f.areas(), c.filter);
        EXPECT_EQ(rows(), c.rows) << c.what;
    }
}

TEST_F(QuoteSnapshotTest, QuickSearchFindsAnyStatusAndLeavesTheListWhenNothingIsFound) {
    showSorted(f.areas(), SortChoice::Data);
    fillSnapshot(f.areas(),
                 {QDate(2008, 3, 17), QDate(2008, 3, 17), true, true, true, "", SortChoice::Data});
    // A code with no quote returns false and leaves the previous three rows in place.
    EXPECT_FALSE(fillWithQuote(f.areas(), QStringLiteral("99")));
    EXPECT_EQ(rows(), "1 Bruno;2 Ana;3 ;");
    EXPECT_FALSE(fillWithQuote(f.areas(), QStringLiteral("7")));  // deleted
    // The quick search ignores the list's status switches, so it finds a quote turned into a sale,
    // which the opening list leaves out.
    ASSERT_TRUE(fillWithQuote(f.areas(), QStringLiteral("4")));   // status T
    EXPECT_EQ(rows(), "4 Bruno;");
    engine::WorkArea& snapshot = *f.areas().area("TOR");
    snapshot.goTop();
    // The snapshot keeps the stored forms: the status letter, the total right-aligned to fourteen
    // characters, and the deadline as yyyymmdd.
    EXPECT_EQ(snapshot.stored("ORC_Situ"), "T");
    EXPECT_EQ(snapshot.stored("ORC_Total"), "         40.00");
    EXPECT_EQ(snapshot.stored("ORC_Prazo"), "20080319");
    // The snapshot's index is whole: every tag holds every row.
    for (int order = 1; order <= 5; ++order) {
        // Each of the five tags must count only the single row, so filling the snapshot again left
        // no key behind from the three earlier rows.
        snapshot.setOrder(order);
        EXPECT_EQ(snapshot.ordKeyCount(), 1) << order;
    }
    EXPECT_TRUE(snapshot.verifyIndex().empty());
}

}  // namespace
}  // namespace corvane::quotes
