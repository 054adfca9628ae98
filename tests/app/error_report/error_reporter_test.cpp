/*
 * Tests how ErrorReporter sorts engine errors, writes Error.log in the working folder, fills the
 * screen request and turns the user's choice into an ErrorAction or an ending. FakeInterface
 * stands in for the screen, the stop box and the process end, recording each call and answering as
 * set. install() builds a context and a reporter, and a ScopedErrorHandler sends every raised
 * EngineError to that reporter. Tests therefore raise errors through workspace calls or
 * engine::raiseError. Because the reporter is built from the context, reinstall() must follow any
 * change a test makes to reporterContext.
 */
#include "app/error_report/error_reporter.h"
#include "app/error_report/safe_divide.h"
#include "data/engine/workspace.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace corvane::app {
namespace {

using engine::EngineError;
using engine::ErrorAction;

// Stands in for the screen and the process: records what the report asked
// of them and answers as the test says.
struct FakeInterface {
    std::vector<ErrorScreenRequest> screens;
    std::vector<std::string> stopBoxes;
    std::vector<int> endings;
    // Quit unless the test says otherwise.
    ErrorChoice answer = ErrorChoice::Quit;
    // Runs while the screen is up, so a test can raise an error in the middle of a report.
    std::function<void()> whileShown;

    ErrorReportHooks hooks() {
        // Hooks in order: the screen, the stop box and the program's ending with its exit code.
        return {[this](const ErrorScreenRequest& request) {
                    screens.push_back(request);
                    if (whileShown) whileShown();
                    return answer;
                },
                [this](const std::string& message) { stopBoxes.push_back(message); },
                [this](int code) { endings.push_back(code); }};
    }
};

// The description and the operation together make "Alias does not exist: XYZ". canDefault lets a
// "Continue" answer return the Default action.
EngineError missingAlias() {
    EngineError error;
    error.generalCode = 15;
    error.subCode = 1002;
    error.description = "Alias does not exist";
    error.operation = "XYZ";
    error.canDefault = true;
    return error;
}

class ErrorReporterTest : public ::testing::Test {
protected:
    // The network error flag is set by quiet errors, so it is cleared before each test.
    void SetUp() override { engine::setNetworkError(false); }

    // Routes every raised error to a reporter working in `folder`.
    void install(const std::filesystem::path& folder, engine::Workspace* workspace = nullptr) {
        // Starts from an empty context, so nothing from an earlier install carries over.
        reporterContext = {};
        reporterContext.workingFolder = folder;
        reporterContext.version = "1.0.3-17032008";
        if (workspace) {
            // The open tables are described only when a workspace is given.
            reporterContext.describeTables = [workspace] { return snapshotAreas(*workspace); };
        }
        // Read at each call, so a test can change loopRunning between errors.
        reporterContext.mainLoopRunning = [this] { return loopRunning; };
        reinstall();
    }

    // Again, after the test changed the context.
    void reinstall() {
        // The old handler is removed before the reporter it calls is replaced. Only one of this
        // fixture's handlers exists at a time.
        handler.reset();
        reporter = std::make_unique<ErrorReporter>(reporterContext, ui.hooks());
        handler = std::make_unique<engine::ScopedErrorHandler>(
            [this](const EngineError& error) { return reporter->handle(error); });
    }

    bool logExists() const { return std::filesystem::exists(dir.path() / "Error.log"); }

    test::TempDir dir;
    FakeInterface ui;
    bool loopRunning = true;
    ErrorReportContext reporterContext;
    std::unique_ptr<ErrorReporter> reporter;
    std::unique_ptr<engine::ScopedErrorHandler> handler;
};

TEST_F(ErrorReporterTest, ReportDescribesTheErrorAndTheOpenTables) {
    test::TempDir data;
    ASSERT_TRUE(engine::createTable(data.file("CLI00.DBF"), {{"CLI_CODIGO", 'C', 6, 0}}));
    ASSERT_TRUE(engine::createTable(data.file("ORC00.DBF"), {{"ORC_NUMERO", 'C', 10, 0}}));
    engine::Workspace workspace;
    ASSERT_TRUE(workspace.use(data.file("CLI00.DBF"), {"CLI"}));
    // Three records, each unlocked after appending. goTo(2) then leaves CLI on record 2 of 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(workspace.current()->append());
        workspace.current()->unlock();
    }
    workspace.current()->goTo(2);
    // ORC is opened empty, and selecting CLI again makes it the current area, marked "=>" in the
    // report.
    ASSERT_TRUE(workspace.use(data.file("ORC00.DBF"), {"ORC"}));
    ASSERT_TRUE(workspace.select("CLI"));

    // An older report must be replaced, not added to.
    test::writeFile(dir.file("Error.log"), "a report of some earlier error\r\n");
    install(dir.path(), &workspace);
    ui.answer = ErrorChoice::Default;
    // The unknown alias raises the error. With "Continue" as the answer, area() returns null.
    EXPECT_EQ(workspace.area("XYZ"), nullptr);

    ASSERT_EQ(ui.screens.size(), 1u);
    const ErrorScreenRequest& screen = ui.screens[0];
    // "Error BASE/1002", then two spaces, then the description, ": " and the operation.
    EXPECT_EQ(screen.message, "Error BASE/1002  Alias does not exist: XYZ");
    EXPECT_TRUE(screen.advice.empty());
    EXPECT_TRUE(screen.logWritten);
    EXPECT_EQ(screen.logPath, (dir.path() / "Error.log").string());
    EXPECT_TRUE(ui.endings.empty());

    const std::string log = test::readFile(dir.file("Error.log"));
    EXPECT_EQ(log.find("earlier error"), std::string::npos) << "older report not replaced";
    // rfind from position 0 is a starts-with test.
    EXPECT_EQ(log.rfind("Application\r\n===========\r\n", 0), 0u);
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // The program path from /proc/self/exe and the pointer width in bits, for example 64 on a
    // 64-bit build.
    EXPECT_NE(log.find("   Path and name: " + program + " (" + std::to_string(sizeof(void*) * 8) + " bits)\r\n"), std::string::npos);
    // The size uses comma thousands separators, for example "1,234,567 bytes".
    EXPECT_TRUE(std::regex_search(log, std::regex("\r\n   Size: +[0-9]{1,3}(,[0-9]{3})* bytes\r\n")));
    EXPECT_TRUE(std::regex_search(
        log, std::regex("\r\n   Error occurred at: [0-3][0-9]/[01][0-9]/20[0-9]{2}, [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\r\n")));
    EXPECT_NE(log.find("   Error description: " + screen.message + "\r\n"), std::string::npos);
    const std::size_t system = log.find("System\r\n======\r\n");
    ASSERT_NE(system, std::string::npos);
    EXPECT_NE(log.find("   Program version: 1.0.3-17032008\r\n", system), std::string::npos) << log;

    // The call chain starts at the routine that raised, not in the report.
    const std::string stackTitle = "Stack Calls\r\n===========\r\n   Called from: ";
    const std::size_t stack = log.find(stackTitle);
    ASSERT_NE(stack, std::string::npos);
    // The innermost caller is the text between the title and the next CRLF.
    const std::string innermost = log.substr(stack + stackTitle.size(),
                                             log.find("\r\n", stack + stackTitle.size()) - stack - stackTitle.size());
    EXPECT_NE(innermost.find("corvane::engine::Workspace::area"), std::string::npos) << innermost;
    ASSERT_FALSE(screen.callers.empty());
    EXPECT_EQ(screen.callers[0], innermost);
    for (const std::string& caller : screen.callers) {
        EXPECT_EQ(caller.find("raiseError"), std::string::npos) << caller;
        EXPECT_EQ(caller.find("ErrorReporter"), std::string::npos) << caller;
    }

    // The current area is marked "=>". CLI sits on record 2 of 3. The empty ORC reports RecNo 1,
    // RecCount 0, with both BOF and EOF true.
    EXPECT_NE(log.find("\r\n    1: => CLI            RddName: DBFCDX\r\n"
                       "       RecNo    RecCount  BOF  EOF\r\n"
                       "           2           3  .F.  .F.\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\r\n    2:    ORC            RddName: DBFCDX\r\n"
                       "       RecNo    RecCount  BOF  EOF\r\n"
                       "           1           0  .T.  .T.\r\n"),
              std::string::npos)
        << log;
}

TEST_F(ErrorReporterTest, NamesThatAreNoFieldOrAliasAreTheLanguageCoresErrors) {
    test::TempDir data;
    ASSERT_TRUE(engine::createTable(data.file("CLI00.DBF"), {{"CLI_CODIGO", 'C', 6, 0}}));
    engine::Workspace workspace;
    ASSERT_TRUE(workspace.use(data.file("CLI00.DBF"), {"CLI"}));
    install(dir.path(), &workspace);
    ui.answer = ErrorChoice::Default;
    EXPECT_EQ(workspace.area("XYZ"), nullptr);
    // An unknown field reads as "" after "Continue", and is reported as BASE/1003.
    EXPECT_EQ(workspace.current()->text("CLI_NADA"), "");
    ASSERT_EQ(ui.screens.size(), 2u);
    EXPECT_EQ(ui.screens[0].message, "Error BASE/1002  Alias does not exist: XYZ");
    EXPECT_EQ(ui.screens[1].message, "Error BASE/1003  Variable does not exist: CLI_NADA");
}

TEST_F(ErrorReporterTest, ADamagedTableIsNamedWithWhatTheUserMustDo) {
    install(dir.path());
    ui.answer = ErrorChoice::Default;
    EngineError damaged;
    damaged.generalCode = engine::EG_CORRUPTION;
    damaged.subCode = 1012;
    damaged.description = "Corruption detected";
    damaged.fileName = "/srv/dados/ITE00.DBF";
    damaged.canDefault = true;
    engine::raiseError(damaged);
    ASSERT_EQ(ui.screens.size(), 1u);
    // A damaged table is reported under DBFCDX rather than BASE, with the full file name.
    EXPECT_EQ(ui.screens[0].message, "Error DBFCDX/1012  Corruption detected: /srv/dados/ITE00.DBF");
    // The advice names only the file's base name, taken from fileName, and points to the two menu
    // entries that recover it.
    EXPECT_EQ(ui.screens[0].advice,
              "O arquivo ITE00.DBF está danificado e seus dados não podem ser usados como estão. "
              "É preciso restaurar o último backup (Utilitários > Restaura Backup) ou reindexar "
              "os arquivos (Utilitários > Reeindexar) antes de continuar.");
}

TEST_F(ErrorReporterTest, NetworkFailuresAndDivisionByZeroPassQuietly) {
    install(dir.path());
    // An error made only of a general code, an OS code and the default flag.
    const auto withCodes = [](int general, int os, bool canDefault) {
        EngineError error;
        error.generalCode = general;
        error.osCode = os;
        error.canDefault = canDefault;
        return error;
    };
    const struct {
        const char* name;
        EngineError error;
        bool quiet;
    } cases[] = {
        {"open, sharing violation", withCodes(engine::EG_OPEN, engine::OS_SHARING_VIOLATION, true), true},
        {"open, access denied", withCodes(engine::EG_OPEN, engine::OS_ACCESS_DENIED, true), true},
        {"append lock refused", withCodes(engine::EG_APPENDLOCK, 0, true), true},
        {"open, file not found", withCodes(engine::EG_OPEN, engine::OS_FILE_NOT_FOUND, true), false},
        {"open, sharing violation, no default", withCodes(engine::EG_OPEN, engine::OS_SHARING_VIOLATION, false), false},
        {"append lock refused, no default", withCodes(engine::EG_APPENDLOCK, 0, false), false},
    };
    ui.answer = ErrorChoice::Default;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::setNetworkError(false);
        ui.screens.clear();
        std::filesystem::remove(dir.path() / "Error.log");
        // Every case returns Default. The quiet ones return it with no screen, the others because
        // the fake screen answers "Continue".
        EXPECT_EQ(engine::raiseError(c.error), ErrorAction::Default);
        // Only a quiet error sets the network flag, and it leaves no log behind.
        EXPECT_EQ(engine::networkError(), c.quiet);
        EXPECT_EQ(ui.screens.size(), c.quiet ? 0u : 1u);
        EXPECT_EQ(logExists(), !c.quiet);
    }

    ui.screens.clear();
    std::filesystem::remove(dir.path() / "Error.log");
    // Dividing by zero gives 0.0 with no report: 7/2 is 3.5, while 7/0 and -7/0 are both 0.0.
    EXPECT_EQ(safeDivide(7, 2), 3.5);
    EXPECT_EQ(safeDivide(7, 0), 0.0);
    EXPECT_EQ(safeDivide(-7, 0), 0.0);
    EXPECT_TRUE(ui.screens.empty());
    EXPECT_FALSE(logExists());
    EXPECT_TRUE(ui.endings.empty());
}

TEST_F(ErrorReporterTest, TableHeldExclusivelyElsewhereFailsToOpenWithoutAWord) {
    test::TempDir data;
    ASSERT_TRUE(engine::createTable(data.file("CLI00.DBF"), {{"CLI_CODIGO", 'C', 6, 0}}));
    engine::Workspace otherStation;
    engine::OpenOptions exclusive;
    exclusive.shared = false;
    // The other workspace holds the table exclusively, so the second open meets a sharing
    // violation.
    ASSERT_TRUE(otherStation.use(data.file("CLI00.DBF"), exclusive));

    engine::Workspace workspace;
    install(dir.path(), &workspace);
    // The open fails quietly: no area is added, the network flag is set, and neither a screen nor
    // a log appears.
    EXPECT_FALSE(workspace.use(data.file("CLI00.DBF")));
    EXPECT_EQ(workspace.find("CLI00"), nullptr);
    EXPECT_TRUE(engine::networkError());
    EXPECT_TRUE(ui.screens.empty());
    EXPECT_FALSE(logExists());
}

TEST_F(ErrorReporterTest, ChoiceDecidesWhatTheFailedOperationDoes) {
    const struct {
        ErrorChoice choice;
        bool loopRunning;
        ErrorAction action;
        bool ends;
    } cases[] = {
        {ErrorChoice::Retry, true, ErrorAction::Retry, false},
        {ErrorChoice::Default, true, ErrorAction::Default, false},
        {ErrorChoice::Quit, true, ErrorAction::Default, true},
        // During start-up every answer ends the program.
        {ErrorChoice::Retry, false, ErrorAction::Default, true},
        {ErrorChoice::Default, false, ErrorAction::Default, true},
        {ErrorChoice::Quit, false, ErrorAction::Default, true},
    };
    install(dir.path());
    EngineError error = missingAlias();
    // Retry must be allowed, or the Retry answer could not be tested.
    error.canRetry = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << static_cast<int>(c.choice) << ", loop "
                                        << c.loopRunning);
        ui.screens.clear();
        ui.endings.clear();
        std::filesystem::remove(dir.path() / "Error.log");
        ui.answer = c.choice;
        loopRunning = c.loopRunning;
        // While the loop runs, Retry and "Continue" pass through, and Quit returns Default and
        // ends with code 1. Before the loop runs, every answer ends the program.
        EXPECT_EQ(reporter->handle(error), c.action);
        EXPECT_EQ(ui.screens.size(), 1u);
        // A log is written for every choice.
        EXPECT_TRUE(logExists());
        EXPECT_EQ(ui.endings, c.ends ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(ErrorReporterTest, AnErrorWhileTheScreenIsUpEndsTheProgramAtOnce) {
    install(dir.path());
    std::vector<int> endingsSeenInside;
    ui.answer = ErrorChoice::Default;
    ui.whileShown = [&] {
        // Quiet errors are settled before the check for an error inside the report.
        EngineError appendLock;
        appendLock.generalCode = engine::EG_APPENDLOCK;
        appendLock.canDefault = true;
        // A quiet error inside the report is settled normally and ends nothing.
        EXPECT_EQ(engine::raiseError(appendLock), ErrorAction::Default);
        EXPECT_TRUE(ui.endings.empty());

        // A reported error raised while the screen is up ends the program with code 1 at once, and
        // shows no second screen.
        engine::raiseError(missingAlias());
        endingsSeenInside = ui.endings;
    };
    engine::raiseError(missingAlias());
    // The ending was seen from inside the first screen, which is still the only one.
    EXPECT_EQ(endingsSeenInside, std::vector<int>{1});
    EXPECT_EQ(ui.screens.size(), 1u);

    // Once the report is over, the next error is reported normally again.
    ui.whileShown = nullptr;
    ui.endings.clear();
    engine::raiseError(missingAlias());
    // The next error shows a screen again and ends nothing.
    EXPECT_EQ(ui.screens.size(), 2u);
    EXPECT_TRUE(ui.endings.empty());
}

TEST_F(ErrorReporterTest, AnErrorWhileTheReportIsBuiltShowsTheStopBoxAndEnds) {
    install(dir.path());
    // The inner error's message, then " no relatório de erros, linha:" and a positive number.
    const std::regex stopBox(
        "Error DBFCDX/1012  Corruption detected: /srv/dados/ITE00.DBF no relatório de erros, "
        "linha:[1-9][0-9]*");
    // Describing the open tables runs into a damaged one.
    reporterContext.describeTables = [] {
        EngineError damaged;
        damaged.generalCode = engine::EG_CORRUPTION;
        damaged.subCode = 1012;
        damaged.description = "Corruption detected";
        damaged.fileName = "/srv/dados/ITE00.DBF";
        // Describing the tables raises an error of its own while the report is being built.
        engine::raiseError(damaged);
        return std::vector<AreaSnapshot>{};
    };
    reinstall();
    engine::raiseError(missingAlias());
    ASSERT_EQ(ui.stopBoxes.size(), 1u);
    EXPECT_TRUE(std::regex_match(ui.stopBoxes[0], stopBox)) << ui.stopBoxes[0];
    ASSERT_FALSE(ui.endings.empty());
    EXPECT_EQ(ui.endings[0], 1);

    // And so does a failure of the program's own.
    ui.stopBoxes.clear();
    ui.endings.clear();
    reporterContext.describeTables = []() -> std::vector<AreaSnapshot> {
        // A C++ exception from the report's own code is shown in the stop box the same way.
        throw std::runtime_error("out of memory");
    };
    reinstall();
    engine::raiseError(missingAlias());
    ASSERT_EQ(ui.stopBoxes.size(), 1u);
    const std::regex ownStopBox("out of memory no relatório de erros, linha:[1-9][0-9]*");
    EXPECT_TRUE(std::regex_match(ui.stopBoxes[0], ownStopBox)) << ui.stopBoxes[0];
    EXPECT_EQ(ui.endings, std::vector<int>{1});
}

TEST_F(ErrorReporterTest, UnwritableWorkingFolderStillShowsTheScreen) {
    // A read-only folder stops writes except for root, which CI runs as;
    // there an "Error.log" that is a folder makes the write fail the same way.
    const std::filesystem::path folder = dir.path() / "readonly";
    // The folder is made read-only. If it is still writable, as for root, it is made writable
    // again and a folder named Error.log blocks the write.
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0555);
    if (::access(folder.c_str(), W_OK) == 0) {
        ::chmod(folder.c_str(), 0755);
        std::filesystem::create_directory(folder / "Error.log");
    }
    install(folder);
    // The fake answer is Quit, so the action is Default and the program ends with code 1.
    EXPECT_EQ(engine::raiseError(missingAlias()), ErrorAction::Default);
    ::chmod(folder.c_str(), 0755);

    ASSERT_EQ(ui.screens.size(), 1u);
    // The screen still shows, marked as having no log, and no regular log file exists.
    EXPECT_FALSE(ui.screens[0].logWritten);
    EXPECT_FALSE(std::filesystem::is_regular_file(folder / "Error.log"));
    EXPECT_EQ(ui.endings, std::vector<int>{1});
}

}  // namespace
}  // namespace corvane::app
