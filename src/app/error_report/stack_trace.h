// The chain of calls that led to an error, for the report's "Stack Calls".
#pragma once

#include <string>
#include <vector>

namespace corvane::app {

// One text per active routine, innermost first, beginning with the routine
// that raised the error: the report's own frames and the engine's raising
// function are left out. Each reads "module => routine +0xoffset"; routines
// without a public symbol show the module's own offset instead, which
// addr2line turns into a source line.
std::vector<std::string> captureCallers();

}  // namespace corvane::app
