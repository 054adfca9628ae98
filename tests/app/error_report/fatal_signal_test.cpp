/*
 * Each case forks a child that installs the error report with the temp folder as working folder
 * and then crashes, so the test process itself survives. The parent waits for the child and
 * requires that it died of the expected signal. It then reads Error.log and checks four things:
 * the text starts with the head formatApplicationHead gives for this binary; the first "Called
 * from" line names the expected function or library; and every line feed follows a carriage
 * return.
 */
#include "app/error_report/error_reporter.h"
#include "app/error_report/report_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace corvane::app {

// Outside the anonymous namespace so that the crash report can name it.
void crashTestWriteThroughNull() {
    // Both the pointer and what it points to are volatile, so the store stays an access the
    // compiler must perform; the write lands in this named function, which the SIGSEGV case
    // expects as the innermost caller.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

namespace {

TEST(FatalSignalReport, CrashLeavesErrorLogInTheWorkingFolderAndStillDiesOfTheSignal) {
    const struct {
        const char* name;
        int signal;
        std::function<void()> crash;
        // What the first "Called from" names; raise() and abort() start
        // inside libc's unnamed internals.
        const char* innermost;
    } cases[] = {
        {"SIGSEGV", SIGSEGV, &crashTestWriteThroughNull, "crashTestWriteThroughNull"},
        {"SIGABRT", SIGABRT, [] { std::abort(); }, "libc.so"},
        {"SIGFPE", SIGFPE, [] { ::raise(SIGFPE); }, "libc.so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string log = dir.file("Error.log");
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // A core limit of zero keeps the crashing child from writing a core file; the call's
            // result is not checked.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ErrorReportContext context;
            context.workingFolder = dir.path();
            installErrorReport(context, {});  // no engine error is raised here
            // If crash ever returned, _exit(0) would end the child normally and the WIFSIGNALED
            // assertion below would fail; _exit also skips the child's copy of exit handlers.
            c.crash();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Being killed by the signal shows the report handler let the signal go on after writing
        // the log.
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const std::string text = test::readFile(log);
        // The child was forked from this process, so /proc/self/exe names the binary it ran.
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
        const std::string head = formatApplicationHead(program.string(), std::filesystem::file_size(program)) +
                                 "   Time from start: 00:00:00\r\n"
                                 "   Error description: Fatal signal " + c.name;
        // rfind from position 0 can only match at the very start, so this is a starts-with test.
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        const std::string stackTitle = "\r\n\r\nStack Calls\r\n===========\r\n   Called from: ";
        const std::size_t stack = text.find(stackTitle);
        ASSERT_NE(stack, std::string::npos) << text;
        const std::size_t first = stack + stackTitle.size();
        // The first caller runs from just after the title to the next CRLF.
        const std::string innermost = text.substr(first, text.find("\r\n", first) - first);
        EXPECT_NE(innermost.find(c.innermost), std::string::npos) << innermost;
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at)
            ASSERT_EQ(text[at - 1], '\r') << "bare line feed at " << at;
    }
}

}  // namespace
}  // namespace corvane::app
