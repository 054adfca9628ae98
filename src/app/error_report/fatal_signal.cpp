#include "app/error_report/fatal_signal.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace corvane::app {
namespace {

struct FatalSignal {
    int number;
    const char* name;
    const char* meaning;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV", "invalid memory access"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGFPE, "SIGFPE", "arithmetic fault"},
    {SIGABRT, "SIGABRT", "program aborted"},
};

// Read by the signal handler only; written before the handlers are set.
std::string reportPath;
std::string reportHead;
long long startedSeconds = 0;

alignas(16) char alternateStack[64 * 1024];

void writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

void writeTwoDigits(int fd, long long value) {
    const char digits[2] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
    writeAll(fd, digits, 2);
}

void writeNumber(int fd, long long value) {
    char digits[24];
    int at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && at > 0);
    writeAll(fd, digits + at, sizeof digits - static_cast<std::size_t>(at));
}

long long monotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec;
}

void writeElapsed(int fd) {
    long long elapsed = monotonicSeconds() - startedSeconds;
    if (elapsed < 0) elapsed = 0;
    const long long hours = elapsed / 3600;
    if (hours < 10) writeText(fd, "0");
    writeNumber(fd, hours);
    writeText(fd, ":");
    writeTwoDigits(fd, elapsed / 60 % 60);
    writeText(fd, ":");
    writeTwoDigits(fd, elapsed % 60);
}

// backtrace_symbols_fd ends its lines with a bare LF; each frame goes through
// a pipe so that the file keeps CR LF throughout.
void writeCallers(int fd, void* const* frames, int count) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) return;
    for (int i = 0; i < count; ++i) {
        writeText(fd, "   Called from: ");
        ::backtrace_symbols_fd(&frames[i], 1, pipeEnds[1]);
        char chunk[512];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
            for (ssize_t at = 0; at < got; ++at) {
                if (chunk[at] == '\n')
                    writeText(fd, "\r\n");
                else
                    writeAll(fd, &chunk[at], 1);
            }
        }
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

extern "C" void onFatalSignal(int number) {
    const int savedErrno = errno;
    // Taken here, whatever the helpers inline: frame 0 is this handler and
    // frame 1 the signal return trampoline, neither of them of interest.
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    constexpr int kHandlerFrames = 2;
    const char* name = "fatal signal";
    const char* meaning = "";
    for (const FatalSignal& known : kFatalSignals)
        if (known.number == number) {
            name = known.name;
            meaning = known.meaning;
        }
    const int fd = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        writeAll(fd, reportHead.data(), reportHead.size());
        writeText(fd, "   Time from start: ");
        writeElapsed(fd);
        writeText(fd, "\r\n   Error description: Fatal signal ");
        writeText(fd, name);
        writeText(fd, " (");
        writeText(fd, meaning);
        writeText(fd, ")\r\n\r\nStack Calls\r\n===========\r\n");
        if (count > kHandlerFrames) writeCallers(fd, frames + kHandlerFrames, count - kHandlerFrames);
        ::close(fd);
    }
    errno = savedErrno;
    // The handler was reset on entry; raised again, the signal ends the
    // process the way it would have without us once this handler returns.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

void installFatalSignalReport(const std::string& logPath, const std::string& head,
                              std::chrono::steady_clock::time_point started) {
    reportPath = logPath;
    reportHead = head;
    startedSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(started.time_since_epoch()).count();

    // The first backtrace() loads the unwinder, which allocates: not
    // something to do inside a signal handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = &onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    ::sigemptyset(&action.sa_mask);
    for (const FatalSignal& known : kFatalSignals) ::sigaction(known.number, &action, nullptr);
}

}  // namespace corvane::app
