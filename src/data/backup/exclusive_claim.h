// Keeps other stations away from tables while they are copied, replaced or
// reindexed.
//
// Stations agree through the byte every open takes in a table file: held
// shared by a shared open, exclusively by an exclusive one. A claim takes
// that byte exclusively without reading the table, so it also holds tables
// whose header or index is damaged, and it refuses at once when any station
// has the table open. The lock lives on the open file: it follows the table
// when the file is renamed, and goes with the descriptor when released.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::data::backup {

class ExclusiveClaim {
public:
    ExclusiveClaim() = default;
    ~ExclusiveClaim();
    ExclusiveClaim(const ExclusiveClaim&) = delete;
    ExclusiveClaim& operator=(const ExclusiveClaim&) = delete;

    enum class Result { Claimed, InUse, Failed };

    struct Refusal {
        std::string path;
        Result result;
        std::string problem;  // Failed: why
    };

    // Claims the table file; InUse when a station has it open, Failed (with
    // the reason in `problem`) when it cannot be opened for writing.
    Result claim(const std::string& path, std::string& problem);
    // Claims every file of the list that exists, in order, and stops at the
    // first that cannot be claimed.
    std::optional<Refusal> claimExisting(const std::vector<std::string>& paths);
    // Lets the file go (no-op when not claimed).
    void release(const std::string& path);
    void releaseAll();

private:
    std::map<std::string, int> held_;  // path → descriptor
};

}  // namespace corvane::data::backup
