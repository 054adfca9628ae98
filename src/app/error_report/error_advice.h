// What the error screen tells the user to do about an error, beyond its
// English message: for a damaged table or index, that the data must be
// restored or reindexed before work goes on.
#pragma once

#include "data/engine/error.h"

#include <string>

namespace corvane::app {

// Portuguese, naming the file; empty for errors with nothing to advise.
std::string adviceFor(const engine::EngineError& error);

}  // namespace corvane::app
