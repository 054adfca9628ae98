// The tables a report reads, opened for it when the screen it was started
// from has not opened them: what the report opened is closed again when it
// ends, and a table it found open gets back the order it had.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace corvane::engine {
class WorkArea;
}

namespace corvane::reports {

class ReportTables {
public:
    explicit ReportTables(const std::vector<std::string>& aliases);
    ~ReportTables();
    ReportTables(const ReportTables&) = delete;
    ReportTables& operator=(const ReportTables&) = delete;

    // Every table is open.
    bool complete() const;

private:
    std::vector<std::string> aliases_;
    std::vector<std::string> opened_;
    std::vector<std::pair<engine::WorkArea*, int>> orders_;
};

}  // namespace corvane::reports
