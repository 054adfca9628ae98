// Backup, restore and reindexing of a station's data.
//
// Every operation first makes sure no other station has the tables open
// (see ExclusiveClaim) and holds them until it ends. A backup is written
// under a temporary name and appears only when complete. A restore unpacks
// and checks every member, and builds the new indexes, in a folder beside
// the files it replaces before it touches any of them; on any failure the
// current files stay exactly as they were.
#pragma once

#include "data/backup/exclusive_claim.h"
#include "data/backup/members.h"
#include "data/catalogue_files.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::data::backup {

// What the program says at the end of each operation (UTF-8).
inline constexpr const char* kBackupDone = "Backup Realizado com Sucesso";
inline constexpr const char* kBackupFailed = "Backup não pode ser realizado";
inline constexpr const char* kRestoreDone = "Restauração Realizada com Sucesso";
inline constexpr const char* kRestoreFailed = "Restauração não pode ser realizado";
inline constexpr const char* kNothingChanged = "Nenhum arquivo foi alterado.";

// Share of the work done, 0 to 100; each call is also the moment to let the
// screen repaint.
using Percent = std::function<void(int percent)>;

struct Outcome {
    enum Status { Done, InUse, Failed };
    Status status = Done;
    // InUse: the file another station has open. Failed: the reason, in
    // Portuguese.
    std::string detail;
    bool ok() const { return status == Done; }

    // Why it did not happen, in Portuguese (a clause: lower case, no stop).
    std::string reason() const;

    static Outcome failed(std::string reason) { return {Failed, std::move(reason)}; }
    // A claim refused: another station's open, or a file that cannot be held.
    static Outcome refused(const ExclusiveClaim::Refusal& refusal);
};

// Writes the thirteen members into the archive (replacing a file of that
// name only once the new one is complete).
Outcome makeBackup(const StationFiles& files, const std::string& archive, const Percent& progress);

// Puts an archive's members back: the tables into the data folder with new
// index files (each announced through `indexMessage`), CONFIG.INI as the
// station's config.ini. Only an archive holding each of the thirteen members
// once, by plain name, all of them sound, is restored; entries with other
// plain names are ignored.
Outcome restoreBackup(const StationFiles& files, const std::string& archive,
                      const Percent& progress, const ProgressMessage& indexMessage);

// Deletes and rebuilds the index file of every table of the data folder.
Outcome rebuildIndexes(const StationFiles& files, const ProgressMessage& message);

struct ListedMember {
    std::string name;  // as stored
    std::uint64_t size = 0;
    bool sound = false;
    std::string state;  // what was found, in Portuguese
};

struct Listing {
    std::vector<ListedMember> entries;  // in archive order
    // Why the archive cannot be restored; nullopt when it can.
    std::optional<std::string> problem;
};

// Reads every entry of the archive and says what it is.
Listing listBackup(const std::string& archive);

}  // namespace corvane::data::backup
