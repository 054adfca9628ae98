// The quote writes without any screen, with two stations on one data
// folder: line numbers and totals taken from the table under the quote's
// lock, quotes closed or deleted elsewhere, locks held elsewhere.
#include "business/quotes/quote_records.h"

#include <gtest/gtest.h>

#include <chrono>

#include "data/engine/workspace.h"
#include "business/quotes/quote_rules.h"
#include "business/quotes/quotes_fixture.h"

namespace corvane::quotes {
namespace {

using test::StoredLine;

// The same quote code twice: as a QString for the record functions, and as a std::string for the
// fixture's reads and writes.
const QString kQuote = QStringLiteral("0000000005");
const std::string kCode = "0000000005";
const QString kItem = QStringLiteral("0000000001");

class QuoteRecordsTest : public ::testing::Test {
protected:
    // Each test starts from one open quote with no lines and a stored total of 0, plus an item at
    // 3,33. Lines then come from add or from the fixture's other station.
    void SetUp() override {
        f.addItem("0000000001", "Parafuso", "UN", 3.33);
        f.addQuote(kCode, QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "A");
    }

    engine::Workspace& here() { return f.areas(); }

    // A line of 1,500 × 3,33 = 4,995.
    LineChange add(engine::Workspace& ws, int lastUsed = 0) {
        // Quantity and value go in as integers: 1500 thousandths and 333 cents. lastUsed is the
        // screen's own counter of the last number it gave.
        return addLine(ws, kQuote, {kItem, 1500, 333}, lastUsed);
    }

    // This is the total as the table stores it, right-aligned in fourteen characters, so the
    // comparisons are on the stored bytes.
    std::string total() { return f.quoteField(kCode, "ORC_Total"); }

    // Another station holds the quote's record locked.
    void holdQuote() {
        // Record 1 of ORC is the quote SetUp added. The lock is not released here, so it lasts for
        // the rest of the test.
        engine::WorkArea& quotes = *f.other().area("ORC");
        quotes.goTo(1);
        ASSERT_TRUE(quotes.rlock());
    }

    test::QuotesFixture f;
};

TEST_F(QuoteRecordsTest, LinesAreNumberedAndTheTotalStoredRoundedFromTheExactSum) {
    for (const char* expected : {"001", "002", "003"}) {
        const LineChange change = add(here());
        ASSERT_EQ(change.result, Result::Done);
        EXPECT_EQ(change.sequence, expected);
    }
    const std::vector<StoredLine> lines = f.lines(kCode);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              (StoredLine{kCode, "001", "0000000001", "         1.500", "          3.33"}));
    // 3 × 4,995 = 14,985 → 14,99; the rounded lines would make 15,00.
    EXPECT_EQ(total(), "         14.99");
    EXPECT_EQ(add(here()).total.roundedCents(), 1998);  // 19,980 exactly
}

// Taken together, the cases give the rule: the new number is one above the larger of the highest
// visible line number and lastUsed. A removed number therefore comes back only to a screen whose
// counter is below it.
TEST_F(QuoteRecordsTest, TheNextNumberIsAboveTheTableAndTheScreensCounter) {
    struct Case {
        const char* what;
        int linesBefore;   // 001 … in the table
        bool lastRemoved;  // the newest of them removed since
        int lastUsed;      // the screen's counter
        const char* expected;
    } cases[] = {
        {"first line of a quote", 0, false, 0, "001"},
        {"continuing a quote whose newest line is 007", 7, false, 0, "008"},
        {"lines added elsewhere since the screen's last", 4, false, 2, "005"},
        {"a number removed on this screen is not given again", 3, true, 3, "004"},
        {"a number removed on another screen may come back", 3, true, 0, "003"},
    };
    // Each case gets its own quote, numbered from 0000000011 onwards, so the cases' lines never
    // mix.
    int quote = 10;
    for (const Case& c : cases) {
        const std::string code = "00000000" + std::to_string(++quote);
        f.addQuote(code, QDate(2008, 3, 17), QDate(), "", "A");
        for (int n = 1; n <= c.linesBefore; ++n)
            f.addLine(code, "00" + std::to_string(n), "0000000001", 1, 1);
        if (c.lastRemoved) {
            // removeLine takes the record number the IOR area is on after showLines. The last
            // case's 003 coming back shows that this record is the quote's newest line.
            showLines(*here().area("IOR"), QString::fromStdString(code));
            ASSERT_EQ(removeLine(here(), QString::fromStdString(code), here().area("IOR")->recNo())
                          .result,
                      Result::Done)
                << c.what;
        }
        const LineChange change =
            addLine(here(), QString::fromStdString(code), {kItem, 1000, 100}, c.lastUsed);
        ASSERT_EQ(change.result, Result::Done) << c.what;
        EXPECT_EQ(change.sequence, c.expected) << c.what;
    }
}

// The alternating calls check that each add reads the table under the lock. b1 gets 002 with a
// counter of 0 because 001 is already stored, and a2 gets 003 although its counter says 1.
TEST_F(QuoteRecordsTest, TwoStationsAddingToOneQuoteTakeTurns) {
    // Both screens opened the quote without lines; each adds as its user types.
    const LineChange a1 = add(here(), 0);
    const LineChange b1 = add(f.other(), 0);
    const LineChange a2 = add(here(), a1.sequence.toInt());
    const LineChange b2 = add(f.other(), b1.sequence.toInt());
    EXPECT_EQ(a1.sequence, "001");
    EXPECT_EQ(b1.sequence, "002");
    EXPECT_EQ(a2.sequence, "003");
    EXPECT_EQ(b2.sequence, "004");
    EXPECT_EQ(f.lineNumbers(kCode), (std::vector<std::string>{"001", "002", "003", "004"}));
    // Each screen's total is every station's lines, as the table holds them.
    EXPECT_EQ(b2.total.roundedCents(), 1998);
    EXPECT_EQ(total(), "         19.98");
    // Record number 1 is the first line appended. Once it is gone, 3 × 4,995 = 14,985, and the
    // stored total falls to 14,99.
    const LineChange removed = removeLine(f.other(), kQuote, 1);  // A's first line
    ASSERT_EQ(removed.result, Result::Done);
    EXPECT_EQ(total(), "         14.99");
    // A removes the same line: already gone, nothing changes.
    const LineChange again = removeLine(here(), kQuote, 1);
    EXPECT_EQ(again.result, Result::LineGone);
    // Even a LineGone result carries the total summed from the table: three lines give 1499 cents.
    EXPECT_EQ(again.total.roundedCents(), 1499);
    EXPECT_EQ(f.lineNumbers(kCode), (std::vector<std::string>{"002", "003", "004"}));
}

TEST_F(QuoteRecordsTest, AQuoteLockedElsewhereIsGivenUpWithNothingWritten) {
    // The fixture writes this line without touching ORC_Total. A total still at 0.00 at the end
    // therefore shows that no write from here reached the quote.
    f.addLine(kCode, "001", "0000000001", 1, 10);
    holdQuote();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(add(here()).result, Result::Locked);
    // A station's write is brief: the lock is waited for a moment first.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(removeLine(here(), kQuote, 1).result, Result::Locked);
    EXPECT_EQ(changeStatus(here(), kQuote, kFinished, {}).result, Result::Locked);
    EXPECT_EQ(deleteQuote(here(), kQuote), Result::Locked);
    EXPECT_EQ(f.lineNumbers(kCode), std::vector<std::string>{"001"});
    EXPECT_EQ(f.quoteField(kCode, "ORC_Situ"), "A");
    EXPECT_FALSE(f.quoteDeleted(kCode));
    EXPECT_EQ(total(), "          0.00");
}

// For each way the quote is closed elsewhere, adding and removing a line must both report the same
// result. The one existing line must stay as the other station left it.
TEST_F(QuoteRecordsTest, AQuoteClosedOrDeletedElsewhereTakesNoLineChange) {
    struct Case {
        const char* what;
        const char* status;  // set by the other station; empty: deleted there
        Result result;
    } cases[] = {
        {"finished", "F", Result::NotOpen},
        {"cancelled", "C", Result::NotOpen},
        {"turned into a sale", "T", Result::NotOpen},
        {"deleted", "", Result::Gone},
    };
    int quote = 20;
    for (const Case& c : cases) {
        const std::string code = "00000000" + std::to_string(++quote);
        const QString qcode = QString::fromStdString(code);
        f.addQuote(code, QDate(2008, 3, 17), QDate(), "", "A");
        f.addLine(code, "001", "0000000001", 1, 10);
        // This station's screen has the quote open for "Continuar" …
        showLines(*here().area("IOR"), qcode);
        // The line's record number is taken before the other station acts, so the removal below
        // aims at a record known to exist.
        const std::uint32_t line = here().area("IOR")->recNo();
        // … when the other station closes it.
        if (*c.status)
            ASSERT_EQ(changeStatus(f.other(), qcode, QString::fromLatin1(c.status), {}).result,
                      Result::Done);
        else
            ASSERT_EQ(deleteQuote(f.other(), qcode), Result::Done);
        const LineChange added = addLine(here(), qcode, {kItem, 1000, 100}, 1);
        EXPECT_EQ(added.result, c.result) << c.what;
        if (*c.status) {
            // With NotOpen, the change also reports the status it found in the table.
            EXPECT_EQ(added.status, c.status) << c.what;
        }
        EXPECT_EQ(removeLine(here(), qcode, line).result, c.result) << c.what;
        EXPECT_EQ(f.lines(code).size(), 1u) << c.what;
        // Only deleteQuote marks the line deleted; a status change leaves the line as it was.
        EXPECT_EQ(f.lines(code)[0].deleted, !*c.status) << c.what;
    }
}

TEST_F(QuoteRecordsTest, LineNineHundredNinetyNineIsTheLast) {
    f.addLine(kCode, "998", "0000000001", 1, 1);
    EXPECT_EQ(add(here()).sequence, "999");
    // With lastUsed at 999 no higher three-digit number is left, so the add is Full. Its total is
    // still summed from the table: 1,00 + 4,995 = 5,995, rounded to 6,00.
    const LineChange refused = add(here(), 999);
    EXPECT_EQ(refused.result, Result::Full);
    EXPECT_EQ(refused.total.roundedCents(), 600);
    EXPECT_EQ(f.lineNumbers(kCode), (std::vector<std::string>{"998", "999"}));
}

TEST_F(QuoteRecordsTest, ATotalTheFieldCannotHoldIsRefused) {
    f.addLine(kCode, "001", "0000000001", 10, 999999999.99);
    EXPECT_EQ(add(here()).result, Result::Done);  // 10.000.000.004,90 still fits
    // 100 × 999.999.999,99 more would need 15 digits.
    const LineChange refused = addLine(here(), kQuote, {kItem, 100000, 99999999999}, 2);
    EXPECT_EQ(refused.result, Result::TooLarge);
    EXPECT_EQ(f.lineNumbers(kCode).size(), 2u);
}

TEST_F(QuoteRecordsTest, DeletingAQuoteMarksItAndEveryLineDeleted) {
    // Quote 0000000006 is finished, status F, yet deleting it succeeds. Its lines are marked along
    // with it, quote 0000000005's lines stay visible, and a second delete finds the quote Gone.
    f.addQuote("0000000006", QDate(2008, 3, 17), QDate(), "", "F");
    for (const char* code : {"0000000005", "0000000006"})
        for (const char* n : {"001", "002"}) f.addLine(code, n, "0000000001", 1, 1);
    ASSERT_EQ(deleteQuote(here(), QStringLiteral("0000000006")), Result::Done);
    EXPECT_TRUE(f.quoteDeleted("0000000006"));
    for (const StoredLine& l : f.lines("0000000006")) EXPECT_TRUE(l.deleted);
    EXPECT_EQ(f.lineNumbers(kCode), (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(deleteQuote(here(), QStringLiteral("0000000006")), Result::Gone);
}

TEST_F(QuoteRecordsTest, StatusGatesAreAskedAgainUnderTheLock) {
    // The list showed the quote open; another station cancelled it since.
    ASSERT_EQ(changeStatus(f.other(), kQuote, kCancelled, {}).result, Result::Done);
    // The gate is a callback that receives the status read under the lock. gateRefusal in
    // Finalizar mode turns C into the refusal text checked below.
    const Gate finishing = [](const QString& s) { return gateRefusal(QuoteMode::Finalizar, s); };
    const Verdict finished = changeStatus(here(), kQuote, kFinished, finishing);
    EXPECT_EQ(finished.result, Result::Refused);
    EXPECT_EQ(finished.refusal, "Orçamento não pode ser Finalizado pois está cancelado");
    // The header change, with a new date and a new client, is refused by its own gate. The stored
    // status and client below show that neither write happened.
    const Verdict header =
        changeHeader(here(), {kQuote, QDate(2008, 4, 1), QDate(), QStringLiteral("000002")},
                     [](const QString& s) { return gateRefusal(QuoteMode::AlterarCabec, s); });
    EXPECT_EQ(header.result, Result::Refused);
    EXPECT_EQ(f.quoteField(kCode, "ORC_Situ"), "C");
    EXPECT_EQ(f.quoteField(kCode, "ORC_CodCli"), "000001");
}

TEST_F(QuoteRecordsTest, ANewHeaderTakesTheNextCodeWhenItsCodeWasTaken) {
    // The code 5 is padded to 0000000005, which SetUp already used, so addHeader moves on to
    // 0000000006 and reports this through header and renumbered. The code 9 pads to a free code
    // and is kept.
    Header header{QStringLiteral("5"), QDate(2008, 3, 17), QDate(2008, 3, 20),
                  QStringLiteral("      ")};
    bool renumbered = false;
    ASSERT_EQ(addHeader(here(), header, renumbered), Result::Done);
    EXPECT_TRUE(renumbered);
    EXPECT_EQ(header.code, "0000000006");
    EXPECT_EQ(f.quoteField("0000000006", "ORC_Situ"), "A");
    EXPECT_EQ(f.quoteField("0000000006", "ORC_CodCli"), "      ");  // no client
    EXPECT_EQ(f.quoteField("0000000006", "ORC_Prazo"), "20080320");
    header.code = QStringLiteral("9");
    ASSERT_EQ(addHeader(here(), header, renumbered), Result::Done);
    EXPECT_FALSE(renumbered);
    EXPECT_EQ(header.code, "0000000009");
}

}  // namespace
}  // namespace corvane::quotes
