/*
 * Runs the Perl reader script through the shell and turns its output into an IndexReading: a tag
 * line names the tag whose record numbers the following order lines fill in, and every other line
 * is kept as a problem.
 */
#include "support/index_reader.h"

#include "support/run_command.h"

#include <sstream>

namespace corvane::test {

std::optional<std::string> indexReaderMissing() {
    // Loads the module with an empty program; stderr is dropped and only the exit status counts.
    if (runCommand("perl -MXBase::Index -e 1 2>/dev/null").exitCode != 0)
        return "Perl's XBase modules are missing (apt-get install libdbd-xbase-perl)";
    return std::nullopt;
}

IndexReading readIndex(const std::string& table, const std::string& index) {
    std::string command = "perl " + shellQuote(CORVANE_INDEX_READER) + " " + shellQuote(table);
    if (!index.empty()) command += " " + shellQuote(index);
    // stderr joins stdout so that the reader's warnings land among the problems.
    const CommandResult run = runCommand(command + " 2>&1");
    IndexReading reading;
    std::istringstream lines(run.out);
    std::string tag;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "tag") {
            words >> tag;
        } else if (word == "order") {
            // Order lines that come before any tag go under the empty name, and repeated order
            // lines for a tag append.
            auto& order = reading.orders[tag];
            for (std::uint32_t record; words >> record;) order.push_back(record);
        } else {
            reading.problems += line + "\n";
        }
    }
    // A failing run that printed nothing still leaves a problem.
    if (run.exitCode != 0 && reading.problems.empty())
        reading.problems = "the reader ended with status " + std::to_string(run.exitCode) + "\n";
    return reading;
}

}  // namespace corvane::test
