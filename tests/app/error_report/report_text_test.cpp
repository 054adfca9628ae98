/*
 * Tests the text helpers behind the error report and the whole report built from a ReportInput.
 * The helpers turn byte counts into text with thousands separators and elapsed time into
 * hours:minutes:seconds. sampleInput gives one fixed input that each report test copies and edits.
 * splitLines breaks the CRLF output into lines so that section titles and their underlines can be
 * looked up in order.
 */
#include "app/error_report/report_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::app {
namespace {

// Splits on CRLF only: a bare LF stays inside its line, and any text after the last CRLF is
// dropped, so "a\r\nb" yields just "a".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

ReportInput sampleInput() {
    ReportInput input;
    input.programPath = "/opt/corvane/corvane";
    input.programSize = 1234567;
    // 3725 s is 1 h, 2 min and 5 s, which is the 01:02:05 expected under "Time from start".
    input.sinceStart = std::chrono::seconds(3725);
    // tm_year counts from 1900 and tm_mon from zero, so tm_mon 2 is the third month; the expected
    // text prints it as 03 in the second field, after the day.
    input.occurredAt.tm_year = 2008 - 1900;
    input.occurredAt.tm_mon = 2;
    input.occurredAt.tm_mday = 7;
    input.occurredAt.tm_hour = 9;
    input.occurredAt.tm_min = 5;
    input.occurredAt.tm_sec = 3;
    input.message = "Error DBFCDX/1002  Alias does not exist: XYZ";
    input.callers = {"corvane => f() +0x10", "corvane => main +0x20"};
    input.systemFacts = {"Processor: test"};
    input.memoryFacts = {"Heap in use: 1 bytes"};
    return input;
}

TEST(ReportText, FormatsByteCountsAndElapsedTime) {
    const struct {
        std::uintmax_t bytes;
        const char* text;
    } counts[] = {
        {0, "        0 bytes"},
        {999, "      999 bytes"},
        {1000, "    1,000 bytes"},
        {1234567, "1,234,567 bytes"},
        {12345678, "12,345,678 bytes"},  // wider than the picture, never cut
    };
    // The number is right-aligned in nine columns, the width of "1,234,567"; "12,345,678" is ten
    // wide and pushes the text one column out.
    for (const auto& c : counts) EXPECT_EQ(formatByteCount(c.bytes), c.text) << c.bytes;

    EXPECT_EQ(formatElapsed(std::chrono::seconds(0)), "00:00:00");
    EXPECT_EQ(formatElapsed(std::chrono::seconds(3725)), "01:02:05");
    // 27 hours shows the hour field is not wrapped at 24.
    EXPECT_EQ(formatElapsed(std::chrono::seconds(27 * 3600 + 1)), "27:00:01");
}

TEST(ReportText, HasEveryTitledSectionInOrderWithCrLfLines) {
    const std::string text = formatReport(sampleInput());
    // The at > 0 guard keeps a line feed at the very start from reading before the string.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at)
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "bare line feed at " << at;

    const std::vector<std::string> lines = splitLines(text);
    const char* titles[] = {"Application",      "Stack Calls", "System",         "Variables in use",
                            "Linked RDDs",      "DataBases in use", "Classes in use", "Memory Analysis"};
    // Each search starts just past the previous title and its underline, so the titles must appear
    // in the listed order.
    std::size_t from = 0;
    for (const char* title : titles) {
        const auto it = std::find(lines.begin() + static_cast<long>(from), lines.end(), title);
        ASSERT_NE(it, lines.end()) << title << " missing or out of order";
        ASSERT_NE(it + 1, lines.end());
        // The underline is one '=' for each character of its title.
        EXPECT_EQ(*(it + 1), std::string(std::string(title).size(), '=')) << title;
        from = static_cast<std::size_t>(it - lines.begin()) + 2;
    }
}

TEST(ReportText, ApplicationAndStackLines) {
    ReportInput input = sampleInput();
    // Each argument is a type letter and its text; the expected lines number them from 1, in
    // brackets four wide.
    input.arguments = {{'C', "CLI"}, {'N', "12.50"}};
    const std::string text = formatReport(input);
    const std::string expected =
        "Application\r\n"
        "===========\r\n"
        "   Path and name: /opt/corvane/corvane (" + std::to_string(sizeof(void*) * 8) + " bits)\r\n"
        "   Size: 1,234,567 bytes\r\n"
        "   Time from start: 01:02:05\r\n"
        "   Error occurred at: 07/03/2008, 09:05:03\r\n"
        "   Error description: Error DBFCDX/1002  Alias does not exist: XYZ\r\n"
        "   Args:\r\n"
        "     [   1] = C   CLI\r\n"
        "     [   2] = N   12.50\r\n"
        "\r\n"
        "Stack Calls\r\n"
        "===========\r\n"
        "   Called from: corvane => f() +0x10\r\n"
        "   Called from: corvane => main +0x20\r\n"
        "\r\n";
    // Only the start of the report is compared, up to the end of the Stack Calls section.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_NE(text.find("Linked RDDs\r\n===========\r\n   DBFCDX\r\n   DBFFPT\r\n"), std::string::npos);

    // Without arguments there is no "Args:" block at all.
    EXPECT_EQ(formatReport(sampleInput()).find("Args:"), std::string::npos);
}

TEST(ReportText, DescribesWorkAreasWithCurrentAreaAndControllingTag) {
    ReportInput input = sampleInput();
    // As the expected text below shows, the second field marks the current area with "=>", and the
    // counts print as RecNo 2 of RecCount 3. controllingTag picks a tag by its position, so 1 puts
    // "=>" before the second tag. quotes has no tags, so its block has no index lines.
    AreaSnapshot clients{1, false, "CLI", 2, 3, false, false, {}, -1};
    clients.tags = {{"CLI_CODIGO", "CLI001"}, {"UPPER(CLI_NOME)", "CLI002"}};
    clients.controllingTag = 1;
    AreaSnapshot quotes{2, true, "ORC", 1, 0, true, true, {}, -1};
    input.areas = {clients, quotes};

    const std::string text = formatReport(input);
    const std::string expected =
        "DataBases in use\r\n"
        "================\r\n"
        "\r\n"
        "    1:    CLI            RddName: DBFCDX\r\n"
        "       RecNo    RecCount  BOF  EOF\r\n"
        "           2           3  .F.  .F.\r\n"
        "       Indexes in use                              TagName\r\n"
        "          CLI_CODIGO                                 CLI001\r\n"
        "       => UPPER(CLI_NOME)                            CLI002\r\n"
        "\r\n"
        "    2: => ORC            RddName: DBFCDX\r\n"
        "       RecNo    RecCount  BOF  EOF\r\n"
        "           1           0  .T.  .T.\r\n"
        "\r\n";
    // find rather than equality, since the section sits in the middle of the report.
    EXPECT_NE(text.find(expected), std::string::npos) << text;

    input.areas.clear();
    // With no areas, the section holds a single "No tables open" line.
    EXPECT_NE(formatReport(input).find("DataBases in use\r\n================\r\n   No tables open\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace corvane::app
