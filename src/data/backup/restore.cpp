// Putting a backup back without ever leaving a half-restored folder.
//
// Every member is unpacked into the hidden folder of the folder it goes to
// (see StagingArea), checked, and the tables get their index files built
// there. Only then is the swap written down in each folder's journal and
// made: the current files moved aside, the new ones moved in. A failure
// half-way moves everything back; a restore killed half-way is finished or
// undone by whoever opens the folder next (finishInterruptedRestore). Other
// stations are kept out throughout: the current tables are claimed first,
// and the new ones are claimed before they take their place.
#include "data/backup/archive_plan.h"
#include "data/backup/backup.h"
#include "data/backup/engine_errors.h"
#include "data/backup/folder_files.h"
#include "data/backup/staging_area.h"
#include "data/engine/ascii_case.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace corvane::data::backup {
namespace {

namespace fs = std::filesystem;
using engine::fileIo;

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The new files of one folder and the renames that put them in place.
struct FolderSwap {
    std::unique_ptr<StagingArea> area;
    SwapJournal journal;
};

// One member on its way in: where it goes and where it waits.
struct Placement {
    const Member* member;
    std::string live;         // the file it replaces (or creates)
    FolderSwap* swap;         // of the folder of `live`
    std::string staged;       // the unpacked member
    std::string stagedIndex;  // its new index file, for tables with tags
};

// The folder swaps, one per destination folder, the data folder's first.
class FolderSwaps {
public:
    FolderSwap* of(const std::string& folder, std::string& problem) {
        for (const auto& s : swaps_)
            if (sameFolder(s->area->folder(), folder)) return s.get();
        auto area = StagingArea::create(folder, problem);
        if (!area) return nullptr;
        swaps_.push_back(std::make_unique<FolderSwap>(FolderSwap{std::move(area), {}}));
        return swaps_.back().get();
    }
    const std::vector<std::unique_ptr<FolderSwap>>& all() const { return swaps_; }

private:
    std::vector<std::unique_ptr<FolderSwap>> swaps_;
};

// Writes the member's bytes into a new file; the reason of a failure.
std::optional<std::string> unpack(ArchiveReader& reader, std::size_t entry, const Member& member,
                                  const std::string& path, const std::function<void(double)>& done) {
    const engine::IoResult fd = fileIo().create(path);
    if (!fd.ok()) return "não foi possível criar " + path + " (" + std::strerror(fd.error) + ")";
    std::int64_t offset = 0;
    std::string writeProblem;
    const double size = double(std::max<std::uint64_t>(reader.entries()[entry].size, 1));
    auto problem = readMember(
        reader, entry, member,
        [&](const char* data, std::size_t count) {
            const engine::IoResult w = fileIo().writeAt(int(fd.value), data, count, offset);
            if (!w.ok()) {
                writeProblem = "erro de gravação em " + path + " (" + std::strerror(w.error) + ")";
                return false;
            }
            offset += std::int64_t(count);
            return true;
        },
        [&](std::uint64_t bytes) { done(double(bytes) / size); });
    if (!problem) {
        const engine::IoResult flushed = fileIo().flush(int(fd.value));
        if (!flushed.ok())
            problem = "erro de gravação em " + path + " (" + std::strerror(flushed.error) + ")";
    }
    fileIo().close(int(fd.value));
    if (!writeProblem.empty()) return writeProblem;
    if (problem) return "o membro \"" + member.name + "\" está danificado: " + *problem;
    return std::nullopt;
}

// Makes a staged file's bytes durable before the journal counts on them
// (the index files and an adjusted configuration were written without).
std::optional<std::string> syncFile(const std::string& path) {
    const engine::IoResult fd = fileIo().open(path, engine::OpenMode::ReadWrite);
    if (!fd.ok()) return "não foi possível abrir " + path + " (" + std::strerror(fd.error) + ")";
    const engine::IoResult flushed = fileIo().flush(int(fd.value));
    fileIo().close(int(fd.value));
    if (!flushed.ok())
        return "erro de gravação em " + path + " (" + std::strerror(flushed.error) + ")";
    return std::nullopt;
}

// The permissions of the file replaced go to its replacement (a shared
// folder may give its group write access).
void keepPermissions(const std::string& current, const std::string& replacement) {
    struct stat st {};
    if (::stat(current.c_str(), &st) == 0) ::chmod(replacement.c_str(), st.st_mode & 07777);
}

// The renames that move the placement's current files (the table in any
// letter case, its index file) aside and its new ones in.
void planSwap(const Placement& p) {
    std::vector<Move>& moves = p.swap->journal.moves;
    const std::string folder = folderOf(p.live);
    const std::string cdx = p.stagedIndex.empty() ? std::string() : p.member->table->cdxName();
    std::vector<std::string> names{nameOf(p.live)};
    if (!cdx.empty()) names.push_back(cdx);
    std::string indexName = cdx;
    keepPermissions(p.live, p.staged);
    for (const std::string& file : filesNamed(folder, names)) {
        if (!cdx.empty() && engine::equalsIgnoreCase(nameOf(file), cdx)) {
            indexName = nameOf(file);
            keepPermissions(file, p.stagedIndex);
        }
        moves.push_back({nameOf(file), StagingArea::aside(nameOf(file))});
    }
    if (!cdx.empty()) moves.push_back({StagingArea::inside(nameOf(p.stagedIndex)), indexName});
    moves.push_back({StagingArea::inside(nameOf(p.staged)), nameOf(p.live)});
}

// The mark by which a working folder follows the data folder: the first new
// table of the data folder, as it waits in the hidden folder.
std::optional<DataFolderMark> markOf(const FolderSwap& data) {
    const auto comesIn = [](const Move& m) {
        return m.from.find('/') != std::string::npos && m.to.find('/') == std::string::npos;
    };
    const auto first = std::find_if(data.journal.moves.begin(), data.journal.moves.end(), comesIn);
    if (first == data.journal.moves.end()) return std::nullopt;
    struct stat st {};
    if (::stat((data.area->folder() + "/" + first->from).c_str(), &st) != 0) return std::nullopt;
    std::error_code ec;
    const std::string folder = fs::absolute(data.area->folder(), ec).lexically_normal().string();
    if (ec || !journalCanName(folder)) return std::nullopt;
    return DataFolderMark{folder, first->to, std::uint64_t(st.st_ino), std::uint64_t(st.st_size)};
}

// Writes the journals: every other folder's, following the data folder,
// before the data folder's, whose journal decides the restore.
std::optional<std::string> writeJournals(const FolderSwaps& swaps) {
    const FolderSwap& data = *swaps.all().front();
    for (const auto& s : swaps.all()) {
        if (s.get() == &data) continue;
        s->journal.follows = markOf(data);
        if (!s->journal.follows)
            return "não foi possível identificar os arquivos novos de " + data.area->folder();
    }
    for (auto s = swaps.all().rbegin(); s != swaps.all().rend(); ++s)
        if (auto problem = (*s)->area->writeJournal((*s)->journal)) return problem;
    return std::nullopt;
}

// Moves every folder's current files aside and the new ones in; on failure
// moves them back. Answers the failure.
std::optional<Outcome> swapIn(const FolderSwaps& swaps) {
    std::optional<std::string> problem;
    for (const auto& s : swaps.all()) {
        problem = makeMoves(s->area->folder(), s->journal.moves);
        if (problem) break;
    }
    if (!problem) {
        for (const auto& s : swaps.all()) s->area->syncFolders();
        return std::nullopt;
    }
    // Whoever opens a folder this could not put back undoes it there.
    bool marked = true;
    for (const auto& s : swaps.all()) marked = s->area->markUndo() && marked;
    bool undone = true;
    for (const auto& s : swaps.all()) {
        const auto back = remainingBackward(s->area->folder(), s->journal.moves);
        const bool folderBack = back && !makeMoves(s->area->folder(), *back);
        s->area->syncFolders();
        if (!folderBack) s->area->keep();
        undone = undone && folderBack;
    }
    Outcome failure = Outcome::failed(*problem);
    if (!undone) {
        failure.filesUntouched = false;
        failure.detail += std::string("; ATENÇÃO: nem todos os arquivos anteriores puderam voltar "
                                      "ao lugar; a restauração será ") +
                          (marked ? "desfeita" : "concluída ou desfeita") +
                          " na próxima vez que a pasta de dados for aberta";
    }
    return failure;
}

}  // namespace

Outcome restoreBackup(const StationFiles& files, const std::string& archive,
                      const Percent& progress, const ProgressMessage& indexMessage,
                      const ConfigAdjustment& adjustConfig) {
    if (const Recovery r = finishInterruptedRestores(files); !r.outcome.ok()) return r.outcome;
    std::string problem;
    const auto reader = ArchiveReader::open(archive, problem);
    if (!reader) return Outcome::failed(problem);
    const ArchivePlan plan = planArchive(reader->entries());
    if (plan.problem) return Outcome::failed(*plan.problem);

    std::vector<Placement> placements;
    std::vector<std::string> liveTables;
    for (const Member& member : members()) {
        placements.push_back({&member, memberPath(member, files), nullptr, {}, {}});
        if (member.table) liveTables.push_back(placements.back().live);
    }
    ExclusiveClaim claim;
    if (const auto refusal = claim.claimExisting(liveTables)) return Outcome::refused(*refusal);

    FolderSwaps swaps;
    if (!swaps.of(files.dataFolder, problem)) return Outcome::failed(problem);
    const double count = double(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        Placement& p = placements[i];
        p.swap = swaps.of(folderOf(p.live), problem);
        if (!p.swap) return Outcome::failed(problem);
        p.staged = p.swap->area->path() + "/" + p.member->name;
        const auto damage = unpack(*reader, *plan.entryOf[i], *p.member, p.staged, [&](double f) {
            if (progress) progress(int((double(i) + f) / count * 100));
        });
        if (damage) return Outcome::failed(*damage);
        if (!p.member->table && adjustConfig)
            if (auto refused = adjustConfig(p.staged)) return Outcome::failed(*refused);
        if (progress) progress(int(double(i + 1) / count * 100));
    }

    {
        const auto announce = [&](const std::string& m) {
            if (indexMessage) indexMessage(m);
        };
        FirstEngineError error;
        engine::Workspace ws;
        for (Placement& p : placements) {
            if (!p.member->table || p.member->table->tags.empty()) continue;
            if (!createIndexFile(ws, *p.member->table, p.staged, announce))
                return Outcome::failed("não foi possível criar o índice de " + p.member->name +
                                       " (" + error.text() + ")");
            p.stagedIndex = engine::resolveCaseInsensitive(
                p.swap->area->path() + "/" + p.member->table->cdxName());
        }
    }

    for (const Placement& p : placements) {
        if (p.member->table)
            if (const auto refusal = claim.claimExisting({p.staged}))
                return Outcome::refused(*refusal);
        // Unpacked tables were flushed as they were written.
        for (const std::string& file : {p.member->table ? std::string() : p.staged, p.stagedIndex})
            if (!file.empty())
                if (auto unsynced = syncFile(file)) return Outcome::failed(*unsynced);
        planSwap(p);
    }
    for (const auto& s : swaps.all()) {
        if (!s->area->makeAsideFolder(problem)) return Outcome::failed(problem);
        for (const Move& m : s->journal.moves)
            if (!journalCanName(m.from) || !journalCanName(m.to))
                return Outcome::failed("nome de arquivo impróprio em " + s->area->folder() + ": " +
                                       m.from);
        s->area->syncFolders();
    }
    if (auto unwritten = writeJournals(swaps)) return Outcome::failed(*unwritten);
    if (auto failure = swapIn(swaps)) return *failure;

    // The data folder's journal goes first: from then on the restore is
    // whole wherever a working folder's journal is still found. What cannot
    // be removed now is removed by the next opening of its folder, which
    // says so if it cannot either.
    for (const auto& s : swaps.all()) s->area->remove();
    return {};
}

}  // namespace corvane::data::backup
