// Backup, restore and reindexing of a station's data.
//
// Every operation first makes sure no other station has the tables open
// (see ExclusiveClaim) and holds them until it ends. A backup is written
// under a temporary name and appears only when complete. A restore unpacks
// and checks every member, and builds the new indexes, in a hidden folder
// beside the files it replaces before it touches any of them (see
// StagingArea); then it swaps them in as one transaction: a journal of the
// renames is made durable first, and whoever next opens the folder finishes
// a swap that was cut short, or undoes it, before reading anything.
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
    enum Status { Done, InUse, Busy, Failed };
    Status status = Done;
    // InUse: the file another station has open. Busy: the folder in which
    // another restore is at work. Failed: the reason, in Portuguese.
    std::string detail;
    // False when the operation failed after it had changed files and could
    // not put them back (the reason says what becomes of them).
    bool filesUntouched = true;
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

// Adjusts the unpacked CONFIG.INI (the file named) before it replaces the
// station's; the reason when it cannot.
using ConfigAdjustment = std::function<std::optional<std::string>(const std::string& config)>;

// Puts an archive's members back: the tables into the data folder with new
// index files (each announced through `indexMessage`), CONFIG.INI as the
// station's config.ini, after `adjustConfig` when given. Only an archive
// holding each of the thirteen members once, by plain name, all of them
// sound, is restored; entries with other plain names are ignored.
Outcome restoreBackup(const StationFiles& files, const std::string& archive,
                      const Percent& progress, const ProgressMessage& indexMessage,
                      const ConfigAdjustment& adjustConfig = {});

// What opening a folder did about a restore that did not end there.
struct Recovery {
    // Busy: a restore is still at work there; InUse: a station has one of
    // its tables open; Failed: why the folder was left as found.
    Outcome outcome;
    std::vector<std::string> notes;  // what was done, one sentence per folder
};

// Finishes what a restore killed in the folder left: a swap with every new
// file at hand is completed, any other is undone (every current file back in
// place), and the hidden folder with its copy of the data is removed. A
// station's working folder restored with a data folder elsewhere ends as
// that data folder did. Every operation that opens the folder calls this
// first; with nothing left behind it costs one look-up.
Recovery finishInterruptedRestore(const std::string& folder);

// The same for the station's data folder and its working folder; the first
// refusal or failure.
Recovery finishInterruptedRestores(const StationFiles& files);

// Whether the folder holds the journal of a swap: a restore replacing its
// files right now, or one killed while it did. One look-up.
bool swapUnfinished(const std::string& folder);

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
