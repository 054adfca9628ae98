/*
 * Routes each engine error. installErrorReport sets up the fatal-signal report and makes an
 * ErrorReporter the engine's error handler. handle settles division by zero and network errors
 * quietly and deals with errors raised while a report is in progress. Otherwise report builds the
 * text, writes Error.log, shows the screen and turns the user's choice into an ErrorAction.
 * running_ and buildingLine_ are the shared state that tells a nested error which stage the report
 * is in.
 */
#include "app/error_report/error_reporter.h"

#include "app/error_report/error_advice.h"
#include "app/error_report/fatal_signal.h"
#include "app/error_report/report_text.h"
#include "app/error_report/safe_divide.h"
#include "app/error_report/stack_trace.h"
#include "app/error_report/system_facts.h"

#include <ctime>
#include <fstream>
#include <memory>

namespace corvane::app {
namespace {

using engine::ErrorAction;

// The exit code of every end the reporter causes.
constexpr int kFailureExitCode = 1;

// Truncates so that no tail of an older report is left behind. Returns false when the file cannot
// be opened or the write or close fails.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    return !out.fail();
}

// Holds the flag true for its lifetime and clears it however report returns, an exception
// included.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

ErrorReporter::ErrorReporter(ErrorReportContext context, ErrorReportHooks hooks)
    : context_(std::move(context)), hooks_(std::move(hooks)) {}

ErrorAction ErrorReporter::handle(const engine::EngineError& error) {
    // Division by zero takes the operation's default result with no report.
    if (error.generalCode == engine::EG_ZERODIV) return ErrorAction::Default;
    if (engine::isNetworkError(error)) {
        // A network error sets the engine's flag for the caller to see and takes the default
        // result.
        engine::setNetworkError(true);
        return ErrorAction::Default;
    }
    // An error inside the report: while it is being built the stop box
    // tells what went wrong; once its screen is up, showing another one
    // could only loop.
    if (buildingLine_ != 0) {
        stop(error.message());
        return ErrorAction::Default;
    }
    // running_ set while buildingLine_ is 0 means the error came from the screen or after it, so
    // the program ends instead.
    if (running_) {
        hooks_.endProgram(kFailureExitCode);
        return ErrorAction::Default;
    }
    RunningFlag running(running_);
    return report(error);
}

ErrorAction ErrorReporter::report(const engine::EngineError& error) {
    ErrorScreenRequest request;
    request.message = error.message();
    request.advice = adviceFor(error);
    request.canRetry = error.canRetry;
    request.canDefault = error.canDefault;
    request.logPath = logPath().string();
    try {
        // Each building() call records the current source line, so a failure in the next step is
        // named in the stop box.
        building();
        request.callers = captureCallers();
        const std::string text = buildReport(error, request.callers);
        building();
        request.logWritten = writeFile(logPath(), text);
        // Back to 0 once the file is written, so an error raised from the screen below is not
        // taken for a build failure.
        buildingLine_ = 0;
    } catch (const std::exception& failure) {
        stop(failure.what());
        buildingLine_ = 0;
        return ErrorAction::Default;
    }

    const ErrorChoice choice = hooks_.showScreen(request);
    // Before the main loop runs there is nothing to return to, so even Retry or Continuar ends the
    // program.
    if (!mainLoopRunning() || choice == ErrorChoice::Quit) {
        hooks_.endProgram(kFailureExitCode);
        return ErrorAction::Default;
    }
    return choice == ErrorChoice::Retry ? ErrorAction::Retry : ErrorAction::Default;
}

// The default argument captures the caller's line, for example 667 for the step that captures the
// callers.
void ErrorReporter::building(std::source_location at) { buildingLine_ = at.line(); }

void ErrorReporter::stop(const std::string& message) {
    // Example text: the failure's message followed by " no relatório de erros, linha:667".
    hooks_.showStopBox(message + " no relatório de erros, linha:" + std::to_string(buildingLine_));
    hooks_.endProgram(kFailureExitCode);
}

std::string ErrorReporter::buildReport(const engine::EngineError& error,
                                       const std::vector<std::string>& callers) {
    ReportInput input;
    const ProgramFile program = currentProgramFile();
    input.programPath = program.path;
    input.programSize = program.size;
    input.sinceStart = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - context_.started);
    const std::time_t now = std::time(nullptr);
    ::localtime_r(&now, &input.occurredAt);
    input.message = error.message();
    input.arguments = error.arguments;
    input.callers = callers;
    building();
    input.systemFacts = describeSystem(context_.version);
    building();
    // An empty describeTables leaves the report's area list empty.
    if (context_.describeTables) input.areas = context_.describeTables();
    building();
    input.memoryFacts = describeMemory();
    return formatReport(input);
}

bool ErrorReporter::mainLoopRunning() const {
    // An empty function counts as the loop not running.
    return context_.mainLoopRunning && context_.mainLoopRunning();
}

void installErrorReport(ErrorReportContext context, ErrorReportHooks hooks) {
    // Static, so the raw pointer handed to the engine stays valid for the rest of the run.
    static std::unique_ptr<ErrorReporter> installed;
    const ProgramFile program = currentProgramFile();
    // The signal report writes to the same Error.log under the working folder, with the same
    // program head as the normal report.
    installFatalSignalReport((context.workingFolder / "Error.log").string(),
                             formatApplicationHead(program.path, program.size), context.started);
    installed = std::make_unique<ErrorReporter>(std::move(context), std::move(hooks));
    engine::setErrorHandler(
        [reporter = installed.get()](const engine::EngineError& error) { return reporter->handle(error); });
}

}  // namespace corvane::app
