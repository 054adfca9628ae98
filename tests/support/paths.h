// Where the tests find things outside the build.
#pragma once

#include <string>

namespace corvane::test {

// The folder of the shared checking tools (cdx-oracle …): the environment
// variable CORVANE_TOOLS when set, else the shared/ folder beside the
// source tree.
std::string sharedToolsDir();

}  // namespace corvane::test
