// How the index module reports failures.
//
// Every failure goes through the engine's error handler (raiseError). A
// handler normally throws; when it answers "default" instead, the operation is
// still abandoned, by throwing IndexAbandoned, so that no caller continues on
// a half-done index operation. Changes not yet written are dropped first.
#pragma once

#include "data/engine/error.h"

#include <stdexcept>
#include <string>

namespace corvane::engine::cdx {

class IndexAbandoned : public std::runtime_error {
public:
    explicit IndexAbandoned(EngineError error);
    const EngineError& error() const { return error_; }

private:
    EngineError error_;
};

enum class IndexFailure { Open, Create, Read, Write, Corruption, Lock };

EngineError makeIndexError(IndexFailure failure, const std::string& fileName, int err = 0);

// Raises through the handler; answers true only when the handler asked to
// retry (offered for open and create failures).
bool raiseIndexError(IndexFailure failure, const std::string& fileName, int err = 0);

// Raises through the handler and abandons the operation.
[[noreturn]] void failIndex(IndexFailure failure, const std::string& fileName, int err = 0);

}  // namespace corvane::engine::cdx
