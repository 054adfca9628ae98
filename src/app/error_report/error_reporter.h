// The handler every unhandled run-time error goes through.
//
// Three kinds are settled quietly: a division by zero, and a table open or
// record append that another station got in the way of (these set the
// network-error flag). Anything else is written to "Error.log" in the working
// folder and shown on the error screen, and the program ends unless the user
// retries or lets the operation take its default result.
#pragma once

#include "app/error_report/area_snapshot.h"
#include "app/error_report/error_screen.h"
#include "data/engine/error.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace corvane::app {

struct ErrorReportContext {
    std::filesystem::path workingFolder;
    // The program's version text, as the report's "System" section gives it.
    std::string version;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Describes the open tables when an error is reported; empty: none.
    std::function<std::vector<AreaSnapshot>()> describeTables;
    // Whether the main window's event loop runs. Before it does (start-up)
    // every reported error ends the program after the screen. Empty counts
    // as not running.
    std::function<bool()> mainLoopRunning;
};

// What the report does to the world, replaceable so that tests can answer
// the screen and see the program end without ending.
struct ErrorReportHooks {
    std::function<ErrorChoice(const ErrorScreenRequest&)> showScreen;
    // The stop box for a failure while the report itself is being built.
    std::function<void(const std::string& message)> showStopBox;
    // Ends the process with this code; the real one never returns.
    std::function<void(int exitCode)> endProgram;
};

// The modal screen and stop box (or standard error when there is no Qt
// application yet), and an exit that hides the program's windows first.
ErrorReportHooks realErrorReportHooks();

class ErrorReporter {
public:
    ErrorReporter(ErrorReportContext context, ErrorReportHooks hooks);

    engine::ErrorAction handle(const engine::EngineError& error);

    std::filesystem::path logPath() const { return context_.workingFolder / "Error.log"; }

private:
    engine::ErrorAction report(const engine::EngineError& error);
    std::string buildReport(const engine::EngineError& error,
                            const std::vector<std::string>& callers);
    bool mainLoopRunning() const;
    // Marks the step of the report being built, for the stop box.
    void building(std::source_location at = std::source_location::current());
    // A failure while the report is built: the stop box, then the end.
    void stop(const std::string& message);

    ErrorReportContext context_;
    ErrorReportHooks hooks_;
    bool running_ = false;
    // The source line of the step being built; 0 when not building.
    unsigned buildingLine_ = 0;
};

// Installs the handler for the rest of the run, and the crash report for
// fatal signals. Called once by start-up before the first table is touched.
void installErrorReport(ErrorReportContext context,
                        ErrorReportHooks hooks = realErrorReportHooks());

}  // namespace corvane::app
