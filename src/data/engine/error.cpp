/*
 * Formats engine errors and routes each one through a process-wide handler slot, with
 * defaultErrorHandler used while the slot is empty. That default sets the network flag for network
 * errors and throws for the rest.
 */
#include "data/engine/error.h"

#include <cerrno>

namespace corvane::engine {
namespace {

ErrorHandler& installed() {
    // A function-local static, so the slot exists even when it is first used during static
    // initialization; an empty function means no handler is installed.
    static ErrorHandler handler;
    return handler;
}

bool networkFlag = false;

}  // namespace

std::string EngineError::text() const {
    std::string out = subsystem.empty() ? "???" : subsystem;
    out.append("/").append(subCode ? std::to_string(subCode) : "???");
    if (!description.empty()) out.append("  ").append(description);
    if (!fileName.empty())
        out.append(": ").append(fileName);
    else if (!operation.empty())
        out.append(": ").append(operation);
    return out;
}

std::string EngineError::message() const {
    std::string out;
    // An operating-system code takes the place of the Error/Warning word; severity decides that
    // word only when there is no such code.
    if (osCode != 0)
        out.append("(DOS Error ").append(std::to_string(osCode)).append(") ");
    else
        out.append(severity > 1 ? "Error " : "Warning ");
    return out.append(text());
}

EngineException::EngineException(EngineError error)
    : std::runtime_error(error.text()), error_(std::move(error)) {}

bool isNetworkError(const EngineError& error) {
    if (!error.canDefault) return false;
    if (error.generalCode == EG_APPENDLOCK) return true;
    return error.generalCode == EG_OPEN &&
           (error.osCode == OS_SHARING_VIOLATION || error.osCode == OS_ACCESS_DENIED);
}

bool networkError() { return networkFlag; }
void setNetworkError(bool value) { networkFlag = value; }

ErrorAction defaultErrorHandler(const EngineError& error) {
    if (isNetworkError(error)) {
        setNetworkError(true);
        return ErrorAction::Default;
    }
    throw EngineException(error);
}

ErrorAction raiseError(const EngineError& error) {
    const ErrorAction action =
        installed() ? installed()(error) : defaultErrorHandler(error);
    // A handler's Retry for an error that forbids retrying becomes Default, so callers never loop
    // on it.
    if (action == ErrorAction::Retry && !error.canRetry) return ErrorAction::Default;
    return action;
}

void setErrorHandler(ErrorHandler handler) { installed() = std::move(handler); }

// Handlers nest last in, first out. Destroying scopes in any other order would restore a handler
// that a later scope had replaced.
ScopedErrorHandler::ScopedErrorHandler(ErrorHandler handler) : previous_(installed()) {
    installed() = std::move(handler);
}
ScopedErrorHandler::~ScopedErrorHandler() { installed() = std::move(previous_); }

int osCodeFromErrno(int err) {
    switch (err) {
        case 0: return OS_NONE;
        case ENOENT: return OS_FILE_NOT_FOUND;
        case ENOTDIR: return OS_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS: return OS_ACCESS_DENIED;
        case EAGAIN: return OS_LOCK_VIOLATION;
        case ENOSPC:
        case EDQUOT: return OS_DISK_FULL;
        // Values with no entry are passed on unchanged as the code.
        default: return err;
    }
}

}  // namespace corvane::engine
