/*
 * Builds the text of Error.log from a ReportInput: the application head, the call chain, system
 * facts, fixed notes, the open tables with their indexes, and memory facts. Each is a titled
 * section, and every section but the last is followed by a blank line. Every line ends in
 * kLineEnd. formatApplicationHead is also public, so the report prepared for fatal signals opens
 * with the same lines.
 */
#include "app/error_report/report_text.h"

#include <cstdio>

namespace corvane::app {
namespace {

// Pointer width in bits, shown after the program path: 64 on a build with 8-byte pointers.
constexpr int kProgramBits = sizeof(void*) * 8;

void addLine(std::string& out, const std::string& line) { out.append(line).append(kLineEnd); }

// Both pads only widen: longer text is returned whole, never cut, so columns can shift but no
// value is lost.
std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Logical values in the .T./.F. form used under the BOF and EOF columns.
std::string logical(bool value) { return value ? ".T." : ".F."; }

std::string formatDateTime(const std::tm& when) {
    // The formatted text is at most 20 characters, so 32 leaves room.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d/%m/%Y, %H:%M:%S", &when);
    return buffer;
}

void addApplication(std::string& out, const ReportInput& input) {
    out += formatApplicationHead(input.programPath, input.programSize);
    addLine(out, "   Time from start: " + formatElapsed(input.sinceStart));
    addLine(out, "   Error occurred at: " + formatDateTime(input.occurredAt));
    addLine(out, "   Error description: " + input.message);
    if (input.arguments.empty()) return;
    addLine(out, "   Args:");
    // Arguments are numbered from 1, with the number right-aligned in 4 places. A first argument
    // of type N and value 5 reads "     [   1] = N   5".
    for (std::size_t i = 0; i < input.arguments.size(); ++i) {
        const ReportArgument& argument = input.arguments[i];
        addLine(out, "     [" + padLeft(std::to_string(i + 1), 4) + "] = " + argument.type + "   " +
                         argument.value);
    }
}

void addFacts(std::string& out, const std::string& title, const std::vector<std::string>& facts) {
    out += formatSectionTitle(title);
    for (const std::string& fact : facts) addLine(out, "   " + fact);
}

void addArea(std::string& out, const AreaSnapshot& area) {
    addLine(out, padLeft(std::to_string(area.number), 5) + ": " + (area.current ? "=> " : "   ") +
                     padRight(area.alias, 15) + "RddName: DBFCDX");
    addLine(out, "       RecNo    RecCount  BOF  EOF");
    addLine(out, "       " + padLeft(std::to_string(area.recNo), 5) + "  " +
                     padLeft(std::to_string(area.recCount), 10) + "  " + logical(area.bof) + "  " +
                     logical(area.eof));
    if (area.tags.empty()) return;
    addLine(out, "       Indexes in use                              TagName");
    for (std::size_t i = 0; i < area.tags.size(); ++i) {
        // controllingTag is matched against the tag's position, so any value outside 0 to size-1
        // marks no tag.
        const bool controlling = static_cast<int>(i) == area.controllingTag;
        addLine(out, std::string("       ") + (controlling ? "=> " : "   ") +
                         padRight(area.tags[i].first, 42) + " " + area.tags[i].second);
    }
}

}  // namespace

std::string formatSectionTitle(const std::string& title) {
    return title + kLineEnd + std::string(title.size(), '=') + kLineEnd;
}

std::string formatByteCount(std::uintmax_t bytes) {
    std::string digits = std::to_string(bytes);
    // Commas go in from the right every three digits, and inserting at the rightmost position
    // first keeps the earlier positions valid. For 1234567, at=4 gives 1234,567, then at=1 gives
    // 1,234,567, and at=-2 stops. For 999, at=0, so no comma is added.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return padLeft(digits, 9) + " bytes";
}

std::string formatElapsed(std::chrono::seconds elapsed) {
    // A negative duration is shown as 00:00:00. 3725 seconds gives 01:02:05, and 90000 gives
    // 25:00:00.
    const long long total = elapsed.count() < 0 ? 0 : elapsed.count();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return buffer;
}

std::string formatApplicationHead(const std::string& programPath, std::uintmax_t programSize) {
    std::string out = formatSectionTitle("Application");
    addLine(out, "   Path and name: " + programPath + " (" + std::to_string(kProgramBits) + " bits)");
    addLine(out, "   Size: " + formatByteCount(programSize));
    return out;
}

std::string formatReport(const ReportInput& input) {
    std::string out;
    addApplication(out, input);
    out += kLineEnd;

    out += formatSectionTitle("Stack Calls");
    for (const std::string& caller : input.callers) addLine(out, "   Called from: " + caller);
    out += kLineEnd;

    addFacts(out, "System", input.systemFacts);
    out += kLineEnd;

    addFacts(out, "Variables in use",
             {"Not available: compiled routines keep no names or values of their variables."});
    out += kLineEnd;

    addFacts(out, "Linked RDDs", {"DBFCDX", "DBFFPT"});
    out += kLineEnd;

    out += formatSectionTitle("DataBases in use");
    // An empty list still gets one line under the title, and each table is preceded by a blank
    // line.
    if (input.areas.empty()) addLine(out, "   No tables open");
    for (const AreaSnapshot& area : input.areas) {
        out += kLineEnd;
        addArea(out, area);
    }
    out += kLineEnd;

    addFacts(out, "Classes in use",
             {"Not available: a C++ program keeps no list of its classes at run time."});
    out += kLineEnd;

    addFacts(out, "Memory Analysis", input.memoryFacts);
    return out;
}

}  // namespace corvane::app
