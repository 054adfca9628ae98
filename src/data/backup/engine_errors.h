// The first storage-engine error met while an operation runs, kept to be
// reported instead of ending the program: the operation gives up on it.
#pragma once

#include "data/engine/error.h"

#include <optional>
#include <string>

namespace corvane::data::backup {

class FirstEngineError {
public:
    FirstEngineError()
        : guard_([this](const engine::EngineError& e) {
              if (!first_) first_ = e;
              if (engine::isNetworkError(e)) engine::setNetworkError(true);
              return engine::ErrorAction::Default;
          }) {}

    bool met() const { return first_.has_value(); }
    // The error's own message, or a plain word when none was raised.
    std::string text() const { return first_ ? first_->message() : "falha sem erro informado"; }

private:
    std::optional<engine::EngineError> first_;
    engine::ScopedErrorHandler guard_;
};

}  // namespace corvane::data::backup
