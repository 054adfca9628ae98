// Runs a shell command and captures what it prints.
#pragma once

#include <string>

namespace corvane::test {

struct CommandResult {
    int exitCode = -1;
    std::string out;
};

// Standard error goes to the test's log.
CommandResult runCommand(const std::string& command);

// Quotes a word for the shell.
std::string shellQuote(const std::string& word);

}  // namespace corvane::test
