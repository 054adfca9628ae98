// Keeps other stations away from tables while they are copied, replaced or
// reindexed.
//
// Stations agree through the byte every open takes in a table file: held
// shared by a shared open, exclusively by an exclusive one. A claim takes
// that byte exclusively without reading the table, so it also holds tables
// whose header or index is damaged, and it refuses at once when any station
// has the table open. The lock lives on the open file: it follows the table
// when the file is renamed, and goes with the descriptor when released.
//
// What a station opening tables in shared mode sees of a restore, and how it
// learns of one:
// - The restore claims every current table before it unpacks, and each new
//   table before the swap, so a shared open meanwhile is refused at once, as
//   by any exclusive open: no station reads a table while it is replaced.
// - During the swap a table's name is missing for a moment (the current file
//   moved aside, the new one not in yet). An open then fails as "not found",
//   and a start or a `criar` in that folder would make the table anew, empty,
//   to be overwritten by the next rename. So whoever opens a folder looks
//   first for the restore's hidden folder (StagingArea): a restore at work
//   holds its lock, and the opener stops ("uma restauração de backup está em
//   andamento"); a free lock means a restore that was killed, which the
//   opener finishes or undoes before it reads anything.
// - The claims die with a killed restore, and the tables are then half old,
//   half new. What keeps a running station from reading them is the journal:
//   every opening of a screen's tables looks for it first (one look-up).
// - Programs that know nothing of the journal (other dBase readers, older
//   copies of this one) are kept out only while the restore runs.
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
