// Installs an error handler that records every engine error and lets the
// operation default, as the program's handler does for network errors.
#pragma once

#include "data/engine/error.h"

#include <vector>

namespace corvane::test {

class ErrorRecorder {
public:
    ErrorRecorder()
        : guard_([this](const engine::EngineError& e) {
              errors.push_back(e);
              if (engine::isNetworkError(e)) engine::setNetworkError(true);
              return engine::ErrorAction::Default;
          }) {
        engine::setNetworkError(false);
    }

    // General code and subcode of the last error, or {0, 0}.
    std::pair<int, int> last() const {
        return errors.empty() ? std::pair{0, 0}
                              : std::pair{errors.back().generalCode, errors.back().subCode};
    }

    std::vector<engine::EngineError> errors;

private:
    engine::ScopedErrorHandler guard_;
};

}  // namespace corvane::test
