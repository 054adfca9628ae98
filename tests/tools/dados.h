// Runs a corvane-dados command line in the test's process.
#pragma once

#include "tools/admin_commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace corvane::admin {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

inline Outcome dados(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace corvane::admin
