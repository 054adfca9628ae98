// The folder the program works in, when it is named on the command line.
#pragma once

#include <QString>

#include <optional>

namespace corvane::app {

// Makes the folder the current one, creating it and the folders above it
// when missing: a first start in a new folder makes every file there. Answers
// why it could not, as the program prints it.
std::optional<QString> enterWorkingFolder(const QString& folder);

}  // namespace corvane::app
