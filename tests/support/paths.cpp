/*
 * Chooses the shared tools folder: the CORVANE_TOOLS variable when set, even to an empty value,
 * else the build-time CORVANE_SHARED_TOOLS.
 */
#include "support/paths.h"

#include <cstdlib>

namespace corvane::test {

std::string sharedToolsDir() {
    if (const char* fromEnvironment = std::getenv("CORVANE_TOOLS")) return fromEnvironment;
    return CORVANE_SHARED_TOOLS;
}

}  // namespace corvane::test
