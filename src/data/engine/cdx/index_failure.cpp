/*
 * Builds the engine error for each kind of index failure and sends it through the engine's
 * handler. makeIndexError fills in the file name, the OS code and the general code, sub-code and
 * text for the failure kind. raiseIndexError reports only whether the handler answered Retry,
 * while failIndex throws IndexAbandoned, carrying the same error, whatever the handler answers.
 */
#include "data/engine/cdx/index_failure.h"

namespace corvane::engine::cdx {

// The base class is built first, so the message is taken from error's text before error is moved
// into error_.
IndexAbandoned::IndexAbandoned(EngineError error)
    : std::runtime_error(error.text()), error_(std::move(error)) {}

EngineError makeIndexError(IndexFailure failure, const std::string& fileName, int err) {
    EngineError error;
    error.fileName = fileName;
    // err is an errno value, 0 when the caller gives none.
    error.osCode = osCodeFromErrno(err);
    switch (failure) {
        case IndexFailure::Open:
            error.generalCode = EG_OPEN;
            error.subCode = 1001;
            error.description = "Open error";
            // Only open and create failures offer retry and default; the other kinds leave both
            // flags as they were.
            error.canRetry = error.canDefault = true;
            break;
        case IndexFailure::Create:
            error.generalCode = EG_CREATE;
            error.subCode = 1004;
            error.description = "Create error";
            error.canRetry = error.canDefault = true;
            break;
        case IndexFailure::Read:
            error.generalCode = EG_READ;
            error.subCode = 1010;
            error.description = "Read error";
            break;
        case IndexFailure::Write:
            error.generalCode = EG_WRITE;
            error.subCode = 1011;
            error.description = "Write error";
            break;
        case IndexFailure::Corruption:
            error.generalCode = EG_CORRUPTION;
            error.subCode = 1012;
            error.description = "Corruption detected";
            break;
        case IndexFailure::Lock:
            error.generalCode = EG_LOCK;
            error.subCode = 1038;
            error.description = "Lock Failure";
            break;
    }
    return error;
}

bool raiseIndexError(IndexFailure failure, const std::string& fileName, int err) {
    return raiseError(makeIndexError(failure, fileName, err)) == ErrorAction::Retry;
}

void failIndex(IndexFailure failure, const std::string& fileName, int err) {
    const EngineError error = makeIndexError(failure, fileName, err);
    raiseError(error);
    // Reached only when the handler returns instead of throwing; throwing here keeps the caller
    // from going on.
    throw IndexAbandoned(error);
}

}  // namespace corvane::engine::cdx
