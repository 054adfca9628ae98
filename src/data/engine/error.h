// Run-time errors of the storage engine and the process-wide handler they go
// through.
//
// Every failure is handed to the installed handler, which answers what the
// engine should do next: retry the operation (only offered when the error can
// be retried) or give up and let the operation return false ("default").
// The handler may also end the program or throw; the engine stays consistent
// in every case because it raises only at points where its state is settled.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::engine {

// General codes of the error table.
enum GeneralCode : int {
    EG_ZERODIV = 5,
    EG_CREATE = 20,
    EG_OPEN = 21,
    EG_READ = 23,
    EG_WRITE = 24,
    EG_CORRUPTION = 32,
    EG_DATATYPE = 33,
    EG_DATAWIDTH = 34,
    EG_SHARED = 37,
    EG_UNLOCKED = 38,
    EG_READONLY = 39,
    EG_APPENDLOCK = 40,
    EG_LOCK = 41,
};

// Operating-system codes as the error report shows them (DOS numbering, which
// the rest of the system tests for).
enum OsCode : int {
    OS_NONE = 0,
    OS_FILE_NOT_FOUND = 2,
    OS_PATH_NOT_FOUND = 3,
    OS_ACCESS_DENIED = 5,
    OS_WRITE_FAULT = 29,
    OS_READ_FAULT = 30,
    OS_SHARING_VIOLATION = 32,
    OS_LOCK_VIOLATION = 33,
    OS_DISK_FULL = 112,
};

// A value the failed operation was given, with its type letter (C, N, D, L).
struct ErrorArgument {
    char type = 'C';
    std::string value;
};

// The subsystem of the language core's own errors: a name that is neither a
// variable (a field) nor an alias. They are the core's whichever part of the
// program runs into them.
inline constexpr const char* kLanguageCore = "BASE";

struct EngineError {
    int generalCode = 0;
    int subCode = 0;
    std::string description;
    std::string fileName;
    std::string operation;  // the field name for field errors
    int osCode = OS_NONE;
    bool canRetry = false;
    bool canDefault = false;
    std::string subsystem = "DBFCDX";
    int severity = 2;  // above 1: an error; 1 or less: a warning
    std::vector<ErrorArgument> arguments;

    // The error message of reports and screens: "Error DBFCDX/1001  Open
    // error: CLI00.DBF", or "(DOS Error 32) DBFCDX/1001  Open error: …" when
    // the operating system gave a code. The file name is shown when there is
    // one, otherwise the operation (the field name, for field errors).
    std::string message() const;
    // The same without the leading "Error " / "(DOS Error n) ".
    std::string text() const;
};

enum class ErrorAction { Retry, Default };

using ErrorHandler = std::function<ErrorAction(const EngineError&)>;

// Thrown by the default handler for every error that is not a network error.
class EngineException : public std::runtime_error {
public:
    explicit EngineException(EngineError error);
    const EngineError& error() const { return error_; }

private:
    EngineError error_;
};

// Open errors for a sharing violation or refused access, and refused append
// locks, when they can default: a second station got in the way. These set
// the network-error flag and fail quietly.
bool isNetworkError(const EngineError& error);

bool networkError();
void setNetworkError(bool value);

// Sets the network-error flag and defaults for network errors; throws
// EngineException for all others.
ErrorAction defaultErrorHandler(const EngineError& error);

// Hands the error to the installed handler. Never answers Retry for an error
// that cannot be retried.
ErrorAction raiseError(const EngineError& error);

void setErrorHandler(ErrorHandler handler);  // empty: back to the default

class ScopedErrorHandler {
public:
    explicit ScopedErrorHandler(ErrorHandler handler);
    ~ScopedErrorHandler();
    ScopedErrorHandler(const ScopedErrorHandler&) = delete;
    ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

private:
    ErrorHandler previous_;
};

// Maps an errno value to the operating-system code of the error table.
int osCodeFromErrno(int err);

}  // namespace corvane::engine
