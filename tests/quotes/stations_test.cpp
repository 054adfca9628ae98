// Several programs adding lines to one quote at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "quotes/quotes_fixture.h"
#include "support/run_command.h"

namespace corvane::quotes {
namespace {

TEST(StationsTest, ProgramsAddingToOneQuoteAtOnceLoseAndRepeatNothing) {
    test::QuotesFixture f;
    f.addQuote("0000000001", QDate(2008, 3, 17), QDate(), "", "A");
    constexpr int kPrograms = 3, kLines = 25;
    std::string command = "(";
    for (int i = 0; i < kPrograms; ++i)
        command += test::shellQuote(LINE_ADDER) + " " +
                   test::shellQuote(f.station.dir.path().string()) + " 0000000001 " +
                   std::to_string(kLines) + " & ";
    command += "wait)";
    const test::CommandResult result = test::runCommand(command);

    std::istringstream printed(result.out);
    std::vector<std::string> given;
    for (std::string line; std::getline(printed, line);) given.push_back(line);
    ASSERT_EQ(given.size(), std::size_t(kPrograms * kLines)) << result.out;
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

}  // namespace
}  // namespace corvane::quotes
