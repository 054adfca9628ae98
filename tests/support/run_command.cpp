/*
 * Runs a shell command through popen and collects its standard output until end of file, then
 * takes the exit status from pclose; shellQuote makes one word safe to paste into such a command.
 */
#include "support/run_command.h"

#include <cstdio>
#include <sys/wait.h>

namespace corvane::test {

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A command ended by a signal reports -1, the same value a failed popen leaves.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellQuote(const std::string& word) {
    std::string out = "'";
    // Each quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace corvane::test
