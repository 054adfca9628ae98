// Several programs writing quotes at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "business/quotes/quotes_fixture.h"
#include "support/run_command.h"

namespace corvane::quotes {
namespace {

// Runs the station program once for each argument list, all at once, and
// answers every line they printed.
std::vector<std::string> atOnce(const test::QuotesFixture& f,
                                const std::vector<std::string>& argumentLists) {
    std::string command = "(";
    for (const std::string& arguments : argumentLists)
        command += test::shellQuote(QUOTE_STATION) + " " +
                   test::shellQuote(f.station.dir.path().string()) + " " + arguments + " & ";
    command += "wait)";
    const test::CommandResult result = test::runCommand(command);
    std::istringstream printed(result.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    return lines;
}

// The same arguments for that many programs.
std::vector<std::string> atOnce(const test::QuotesFixture& f, int programs,
                                const std::string& arguments) {
    return atOnce(f, std::vector<std::string>(std::size_t(programs), arguments));
}

TEST(StationsTest, ProgramsAddingToOneQuoteAtOnceLoseAndRepeatNothing) {
    test::QuotesFixture f;
    f.addQuote("0000000001", QDate(2008, 3, 17), QDate(), "", "A");
    constexpr int kPrograms = 3, kLines = 25;
    std::vector<std::string> given =
        atOnce(f, kPrograms, "linhas 0000000001 " + std::to_string(kLines));
    ASSERT_EQ(given.size(), std::size_t(kPrograms * kLines));
    EXPECT_EQ(std::count(given.begin(), given.end(), "recusada"), 0);

    std::vector<std::string> stored = f.lineNumbers("0000000001");
    std::sort(stored.begin(), stored.end());
    std::sort(given.begin(), given.end());
    EXPECT_EQ(stored, given);  // each number given to one program, and stored
    for (int n = 1; n <= kPrograms * kLines; ++n) {
        char expected[4];
        std::snprintf(expected, sizeof expected, "%03d", n);
        EXPECT_EQ(stored.at(std::size_t(n - 1)), expected);
    }
    EXPECT_EQ(f.quoteField("0000000001", "ORC_Total"), "         75.00");
}

// Each program saves new quotes under the code its screen proposed: when
// another took that code meanwhile, the save takes the next free one, so no
// code is ever stored twice.
TEST(StationsTest, ProgramsSavingNewQuotesAtOnceNeverShareACode) {
    test::QuotesFixture f;
    constexpr int kPrograms = 3, kQuotes = 30;
    std::vector<std::string> given = atOnce(f, kPrograms, "novos " + std::to_string(kQuotes));
    ASSERT_EQ(given.size(), std::size_t(kPrograms * kQuotes));
    EXPECT_EQ(std::count(given.begin(), given.end(), "recusada"), 0);
    std::sort(given.begin(), given.end());
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end());
    EXPECT_EQ(f.quoteCodes(), given);
}

// Copies and new quotes saved at once take their codes under the same
// rule: no code twice, and every copy whole.
TEST(StationsTest, ProgramsCopyingAndSavingNewQuotesAtOnceNeverShareACode) {
    test::QuotesFixture f;
    f.addQuote("0000000001", QDate(2008, 3, 17), QDate(2008, 3, 20), "000001", "F");
    for (const char* n : {"001", "002", "003"}) f.addLine("0000000001", n, "0000000001", 1, 2.5);
    constexpr int kEach = 15;
    const std::string copies = "copias 0000000001 " + std::to_string(kEach);
    const std::string news = "novos " + std::to_string(kEach);
    std::vector<std::string> given = atOnce(f, {copies, news, copies, news});
    ASSERT_EQ(given.size(), std::size_t(4 * kEach));
    EXPECT_EQ(std::count(given.begin(), given.end(), "recusada"), 0);
    given.push_back("0000000001");
    std::sort(given.begin(), given.end());
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end());
    EXPECT_EQ(f.quoteCodes(), given);
    int copied = 0;
    for (const std::string& code : given) {
        if (f.quoteField(code, "ORC_Prazo") != "20261215")
            continue;  // a new quote, or the original
        ++copied;
        EXPECT_EQ(f.lineNumbers(code), (std::vector<std::string>{"001", "002", "003"})) << code;
        EXPECT_EQ(f.quoteField(code, "ORC_Total"), "          7.50") << code;
    }
    EXPECT_EQ(copied, 2 * kEach);
}

}  // namespace
}  // namespace corvane::quotes
