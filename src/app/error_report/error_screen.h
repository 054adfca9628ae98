// What the error screen is given and what the user can answer.
#pragma once

#include <string>
#include <vector>

namespace corvane::app {

enum class ErrorChoice { Quit, Retry, Default };

struct ErrorScreenRequest {
    std::string message;
    // What the user can do about it, in Portuguese; empty when nothing
    // but the report's own choices.
    std::string advice;
    std::vector<std::string> callers;  // innermost first
    bool canRetry = false;
    bool canDefault = false;
    std::string logPath;
    // False when "Error.log" could not be written: an older file there would
    // describe some other error, so it is not offered.
    bool logWritten = false;
};

}  // namespace corvane::app
