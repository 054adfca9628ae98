// The text of "Error.log": titled sections, lines ending in CR LF.
#pragma once

#include "app/error_report/area_snapshot.h"
#include "data/engine/error.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace corvane::app {

using ReportArgument = engine::ErrorArgument;

struct ReportInput {
    std::string programPath;
    std::uintmax_t programSize = 0;
    std::chrono::seconds sinceStart{0};
    std::tm occurredAt{};  // local time
    std::string message;
    std::vector<ReportArgument> arguments;
    std::vector<std::string> callers;  // innermost first
    std::vector<std::string> systemFacts;
    std::vector<AreaSnapshot> areas;
    std::vector<std::string> memoryFacts;
};

std::string formatReport(const ReportInput& input);

// The opening of the report, up to and including the program's size: all a
// fatal signal can still add to safely is prepared from this beforehand.
std::string formatApplicationHead(const std::string& programPath, std::uintmax_t programSize);

// A title line and its underline of "=" signs.
std::string formatSectionTitle(const std::string& title);

// "1,234,567 bytes", right-aligned to the width of "9,999,999" and widened
// rather than cut when the number is longer.
std::string formatByteCount(std::uintmax_t bytes);

// "hh:mm:ss"; the hours are not wrapped at a day.
std::string formatElapsed(std::chrono::seconds elapsed);

inline constexpr const char* kLineEnd = "\r\n";

}  // namespace corvane::app
