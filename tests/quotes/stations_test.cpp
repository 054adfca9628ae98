// Several programs writing quotes at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "quotes/quotes_fixture.h"
#include "support/run_command.h"

namespace corvane::quotes {
namespace {

// Runs the station program that many times at once with these arguments
// and answers every line they printed.
std::vector<std::string> atOnce(const test::QuotesFixture& f, int programs,
                                const std::string& arguments) {
    std::string command = "(";
    for (int i = 0; i < programs; ++i)
        command += test::shellQuote(QUOTE_STATION) + " " +
                   test::shellQuote(f.station.dir.path().string()) + " " + arguments + " & ";
    command += "wait)";
    const test::CommandResult result = test::runCommand(command);
    std::istringstream printed(result.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    return lines;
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

}  // namespace
}  // namespace corvane::quotes
