// Finishing, at the next opening of a folder, a restore that was killed.
#include "data/backup/backup.h"
#include "data/backup/staging_area.h"
#include "data/engine/ascii_case.h"

#include <sys/stat.h>

#include <filesystem>

namespace corvane::data::backup {
namespace {

namespace fs = std::filesystem;

// A table is a plain name with no folder part that is longer than four characters and ends in
// ".dbf" in any letter case. "CLI00.DBF" qualifies. ".dbf" alone does not, and neither does a
// hidden-folder name such as ".corvane-restauracao/anteriores/CLI00.DBF", because it contains a
// '/'.
bool isTableName(const std::string& name) {
    return name.find('/') == std::string::npos && name.size() > 4 &&
           engine::equalsIgnoreCase(name.substr(name.size() - 4), ".dbf");
}

// The tables of the folder that the swap replaces, as they are named there.
std::vector<std::string> tablesOf(const std::string& folder, const SwapJournal& journal) {
    // A live table usually shows up twice, once as the source of the move that sets it aside and
    // once as the target of the move that brings its replacement in.
    std::vector<std::string> tables;
    for (const Move& m : journal.moves)
        for (const std::string* name : {&m.from, &m.to})
            if (isTableName(*name)) tables.push_back(folder + "/" + *name);
    return tables;
}

// Whether the file the restore put into the data folder is there.
bool inPlace(const DataFolderMark& mark) {
    // Both the inode and the size must match the mark, so a file under the same name that is not
    // the one the restore staged counts as not in place.
    struct stat st {};
    return ::stat((mark.folder + "/" + mark.name).c_str(), &st) == 0 &&
           std::uint64_t(st.st_ino) == mark.inode && std::uint64_t(st.st_size) == mark.size;
}

Recovery failed(std::string reason) { return {Outcome::failed(std::move(reason)), {}}; }

std::string leftAsFound(const std::string& folder) {
    return "a restauração de backup interrompida em " + folder + " não pôde ser concluída nem "
           "desfeita, e a pasta ficou como estava: ";
}

}  // namespace

// This is true while a restore is swapping right now as well as after one was killed mid-swap.
bool swapUnfinished(const std::string& folder) { return StagingArea::journalIn(folder); }

Recovery finishInterruptedRestore(const std::string& folder) {
    std::unique_ptr<StagingArea> area;
    std::string problem;
    // Busy means a restore holding the lock is still at work, so the folder is left alone and
    // reported.
    switch (StagingArea::takeOver(folder, area, problem)) {
        case StagingArea::Found::None: return {};
        case StagingArea::Found::Busy: return {{Outcome::Busy, folder}, {}};
        case StagingArea::Found::Failed: return failed(problem);
        case StagingArea::Found::Held: break;
    }
    // Without a journal no rename was made, so the hidden folder holds only a staged copy and is
    // discarded.
    if (!area->hasJournal()) {
        if (auto p = area->remove()) return failed(*p);
        return {{},
                {"Uma restauração de backup foi interrompida em " + folder +
                 " antes de alterar qualquer arquivo: a pasta está como antes dela."}};
    }
    // From here on the hidden folder stays until the folder is whole again.
    area->keep();
    const auto journal = area->readJournal(problem);
    if (!journal) return failed(leftAsFound(folder) + problem);
    ExclusiveClaim claim;
    if (const auto refusal = claim.claimExisting(tablesOf(folder, *journal)))
        return {Outcome::refused(*refusal), {}};

    Recovery done;
    // A working folder's journal follows the data folder. It goes forward only if the data folder
    // ends up with the restore's new file in place.
    bool forward = !area->undoMarked();
    if (forward && journal->follows) {
        const DataFolderMark& mark = *journal->follows;
        // Only working-folder journals carry a mark, so this recursion into the data folder goes
        // no deeper.
        if (swapUnfinished(mark.folder)) {
            Recovery data = finishInterruptedRestore(mark.folder);
            if (!data.outcome.ok()) return data;
            done.notes = std::move(data.notes);
        }
        std::error_code ec;
        if (!fs::is_directory(mark.folder, ec))
            return failed(leftAsFound(folder) + "a pasta de dados " + mark.folder +
                          " não está acessível");
        forward = inPlace(mark);
    }
    std::optional<std::vector<Move>> moves;
    if (forward) moves = remainingForward(folder, journal->moves);
    // When forward moves cannot be worked out from the files present, the swap is undone instead.
    // If neither direction can be worked out, it fails.
    forward = forward && moves;
    if (!forward) moves = remainingBackward(folder, journal->moves);
    if (!moves)
        return failed(leftAsFound(folder) + "faltam arquivos que o diário " +
                      area->path() + " indica");
    if (auto p = makeMoves(folder, *moves)) return failed(leftAsFound(folder) + *p);
    area->syncFolders();
    // The folder is synced before the hidden folder is removed, so the renames are durable before
    // the journal that records them goes.
    if (auto p = area->remove()) return failed(*p);
    done.notes.push_back("Uma restauração de backup interrompida em " + folder + " foi " +
                         (forward ? "concluída: a pasta está como no backup."
                                  : "desfeita: a pasta está como antes dela."));
    return done;
}

Recovery finishInterruptedRestores(const StationFiles& files) {
    Recovery all;
    // The working folder is handled first, and it finishes the data folder itself when it follows
    // it. The data folder's own call then finds nothing. The first failure is returned alone, and
    // notes gathered before it are dropped.
    for (const std::string* folder : {&files.workingFolder, &files.dataFolder}) {
        Recovery one = finishInterruptedRestore(*folder);
        if (!one.outcome.ok()) return one;
        all.notes.insert(all.notes.end(), one.notes.begin(), one.notes.end());
    }
    return all;
}

}  // namespace corvane::data::backup
