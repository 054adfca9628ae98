/*
 * Checks how an engine error is turned into its report text, and the default handler that quietly
 * returns Default for network-type errors and throws on the others. Also checks a handler that
 * answers Retry, and the language-core errors raised for unknown aliases and field names.
 */
#include "data/engine/error.h"
#include "data/engine/workspace.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace corvane::engine {
namespace {

TEST(EngineErrorText, FollowsTheReportFormat) {
    EngineError open;
    open.generalCode = EG_OPEN;
    open.subCode = 1001;
    open.description = "Open error";
    open.fileName = "CLI00.DBF";
    open.osCode = 32;
    // A nonzero osCode adds the "(DOS Error n)" prefix. The file name follows the description
    // after a colon.
    EXPECT_EQ(open.message(), "(DOS Error 32) DBFCDX/1001  Open error: CLI00.DBF");

    EngineError width;
    width.subCode = 1021;
    width.description = "Data width error";
    width.operation = "ORC_TOTAL";
    // With no file name, the operation takes its place. Setting severity to 1 turns "Error" into
    // "Warning".
    EXPECT_EQ(width.message(), "Error DBFCDX/1021  Data width error: ORC_TOTAL");
    width.severity = 1;
    EXPECT_EQ(width.message(), "Warning DBFCDX/1021  Data width error: ORC_TOTAL");

    EngineError bare;
    bare.subsystem.clear();
    EXPECT_EQ(bare.message(), "Error ?\?\?/?\?\?");
}

TEST(ErrorHandler, DefaultHandlerQuietsNetworkErrorsAndThrowsTheRest) {
    setNetworkError(false);
    EngineError shared;
    shared.generalCode = EG_OPEN;
    shared.osCode = OS_SHARING_VIOLATION;
    shared.canDefault = true;
    // A sharing violation that allows a default counts as a network error: the handler returns
    // Default and sets the flag.
    EXPECT_EQ(raiseError(shared), ErrorAction::Default);
    EXPECT_TRUE(networkError());

    EngineError missing = shared;
    missing.osCode = OS_FILE_NOT_FOUND;
    EXPECT_THROW(raiseError(missing), EngineException);

    EngineError noDefault = shared;
    noDefault.canDefault = false;
    // Without canDefault, the same error is not a network error.
    EXPECT_FALSE(isNetworkError(noDefault));
}

TEST(ErrorHandler, RetryRepeatsTheFailedOperation) {
    test::TempDir dir;
    const std::string path = dir.file("LATE.DBF");
    int calls = 0;
    // The first attempt to open fails. The handler creates the file and answers Retry, so use
    // succeeds on the second attempt after a single call to the handler.
    ScopedErrorHandler handler([&](const EngineError& e) {
        ++calls;
        EXPECT_EQ(e.generalCode, EG_OPEN);
        // The file turns up (another station created it) and the user retries.
        createTable(path, {{"A", 'C', 1, 0}});
        return ErrorAction::Retry;
    });
    Workspace ws;
    EXPECT_TRUE(ws.use(path));
    EXPECT_EQ(calls, 1);
}

// A name that is neither an alias nor a field is the language core's error,
// whoever reports it (the error screen, corvane-dados).
TEST(ErrorHandler, UnknownNamesAreTheLanguageCoresErrors) {
    test::TempDir dir;
    const std::string path = dir.file("T.DBF");
    createTable(path, {{"A", 'C', 1, 0}});
    std::vector<std::string> messages;
    ScopedErrorHandler handler([&](const EngineError& e) {
        messages.push_back(e.message());
        return ErrorAction::Default;
    });
    Workspace ws;
    ASSERT_TRUE(ws.use(path));
    ws.area("XYZ");
    ws.current()->text("NADA");
    EXPECT_EQ(messages, (std::vector<std::string>{"Error BASE/1002  Alias does not exist: XYZ",
                                                  "Error BASE/1003  Variable does not exist: NADA"}));
}

}  // namespace
}  // namespace corvane::engine
