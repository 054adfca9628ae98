// The commands of corvane-dados, the administration tool for data folders.
#pragma once

#include "tools/admin_context.h"

#include <ostream>
#include <string>
#include <vector>

namespace corvane::admin {

// Runs one command line (without the program name); messages in Portuguese.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace corvane::admin
