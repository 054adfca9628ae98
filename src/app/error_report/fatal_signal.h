// A short "Error.log" for the crashes no handler can recover from.
//
// After a fatal signal only async-signal-safe calls are allowed, so the
// file's path and opening lines are prepared here and the signal handler only
// adds the signal's name and the raw call chain before the signal takes its
// default course (a core dump where the system keeps them).
#pragma once

#include <chrono>
#include <string>

namespace corvane::app {

// Covers SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT for the whole process;
// the handler runs on an alternate stack of the calling thread, so a stack
// overflow there is reported too.
void installFatalSignalReport(const std::string& logPath, const std::string& head,
                              std::chrono::steady_clock::time_point started);

}  // namespace corvane::app
