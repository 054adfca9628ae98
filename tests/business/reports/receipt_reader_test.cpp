// A quote's receipt read from the tables without any screen: the quote, its
// lines in the order they were added and its client, or why it is refused.
#include "business/reports/receipt_reader.h"

#include <gtest/gtest.h>

#include "business/quotes/quotes_fixture.h"

namespace corvane::reports {
namespace {

// Every test starts with client 000001 and two items: 0000000001 in unit UN at 9.99 and 0000000002
// in unit CX at 7.77.
class ReceiptReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.addClient("000001", "Padaria Pão Quente");
        f.addItem("0000000001", "Parafuso", "UN", 9.99);
        f.addItem("0000000002", "Porca", "CX", 7.77);
    }

    // Google Test builds a fresh fixture for each test, so quotes added in one test are not seen
    // by another.
    test::QuotesFixture f;
};

TEST_F(ReceiptReaderTest, TheQuoteComesWithItsLinesInOrderAndItsClient) {
    f.addQuote("0000000005", QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "A", 14.49);
    // The line with sequence 003 is added before 001, and the reader keeps the order of adding:
    // items[0] is this line, quantity 2 at 4.75, total 9.5.
    f.addLine("0000000005", "003", "0000000002", 2, 4.75);
    f.addLine("0000000005", "001", "0000000001", 1.5, 3.33);
    const auto read = readReceipt(f.areas(), QStringLiteral("0000000005"));
    // readReceipt returns a variant: a ReceiptQuote when the receipt can be printed, a
    // ReceiptRefusal otherwise.
    ASSERT_TRUE(std::holds_alternative<ReceiptQuote>(read));
    const ReceiptQuote& quote = std::get<ReceiptQuote>(read);
    EXPECT_EQ(quote.status, QStringLiteral("A"));
    // The total is the 14.49 stored with the quote.
    EXPECT_DOUBLE_EQ(quote.total, 14.49);
    EXPECT_EQ(quote.date, QDate(2008, 3, 17));
    EXPECT_EQ(quote.deadline, QDate(2008, 3, 31));
    ASSERT_EQ(quote.items.size(), 2u);
    EXPECT_EQ(quote.items[0].code, QStringLiteral("0000000002"));
    EXPECT_EQ(quote.items[0].unit.trimmed(), QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(quote.items[0].total, 9.5);
    EXPECT_DOUBLE_EQ(quote.items[1].total, 5.0);  // 1.5 × 3.33 = 4.995
    ASSERT_TRUE(quote.client.has_value());
    EXPECT_EQ(quote.client->name.trimmed(), QStringLiteral("Padaria Pão Quente"));
}

// Status C reads as cancelled and T as sold; quote 0000000003 is open but has no lines, and
// 0000000009 does not exist.
TEST_F(ReceiptReaderTest, WhatIsNotPrintedSaysWhy) {
    f.addQuote("0000000001", QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "C");
    f.addQuote("0000000002", QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "T");
    f.addQuote("0000000003", QDate(2008, 3, 17), QDate(2008, 3, 31), "000001", "A");
    for (const char* quote : {"0000000001", "0000000002"})
        f.addLine(quote, "001", "0000000001", 1, 9.99);
    const struct {
        const char* code;
        ReceiptRefusal refusal;
    } cases[] = {
        {"0000000009", ReceiptRefusal::NotFound},
        {"0000000001", ReceiptRefusal::Cancelled},
        {"0000000002", ReceiptRefusal::Sold},
        {"0000000003", ReceiptRefusal::NoItems},
    };
    for (const auto& c : cases) {
        const auto read = readReceipt(f.areas(), QString::fromLatin1(c.code));
        // Streaming the code names the failing case in the report.
        ASSERT_TRUE(std::holds_alternative<ReceiptRefusal>(read)) << c.code;
        EXPECT_EQ(std::get<ReceiptRefusal>(read), c.refusal) << c.code;
    }
}

// Client 000077 was never added, yet the quote still carries a client whose code is kept and whose
// name is empty.
TEST_F(ReceiptReaderTest, AClientNoLongerThereLeavesABlankBlock) {
    f.addQuote("0000000005", QDate(2008, 3, 17), QDate(2008, 3, 31), "000077", "A");
    f.addLine("0000000005", "001", "0000000001", 1, 9.99);
    const auto read = readReceipt(f.areas(), QStringLiteral("0000000005"));
    ASSERT_TRUE(std::holds_alternative<ReceiptQuote>(read));
    const ReceiptQuote& quote = std::get<ReceiptQuote>(read);
    ASSERT_TRUE(quote.client.has_value());
    EXPECT_EQ(quote.client->code, QStringLiteral("000077"));
    EXPECT_TRUE(quote.client->name.isEmpty());
}

}  // namespace
}  // namespace corvane::reports
