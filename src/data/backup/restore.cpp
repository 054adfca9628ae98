// Putting a backup back without ever leaving a half-restored folder.
//
// Every member is unpacked into a hidden folder beside the file it will
// replace (so that moving it in is a rename within one file system), checked,
// and the tables get their index files built there. Only then are the
// current files moved aside and the new ones moved in, each move recorded so
// that a failure half-way moves everything back. Other stations are kept out
// throughout: the current tables are claimed first, and the new ones are
// claimed before they take their place.
#include "data/backup/archive_plan.h"
#include "data/backup/backup.h"
#include "data/backup/engine_errors.h"
#include "data/backup/folder_files.h"
#include "data/engine/ascii_case.h"
#include "data/engine/file_io.h"
#include "data/engine/file_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace corvane::data::backup {
namespace {

namespace fs = std::filesystem;
using engine::fileIo;

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

// One member on its way in: where it goes and where it waits.
struct Placement {
    const Member* member;
    std::string live;         // the file it replaces (or creates)
    StagingFolder* staging;   // beside `live`
    std::string staged;       // the unpacked member
    std::string stagedIndex;  // its new index file, for tables with tags
};

// The staging folders, one per destination folder.
class Stagings {
public:
    StagingFolder* beside(const std::string& folder) {
        for (const auto& s : folders_)
            if (sameFolder(s->parent(), folder)) return s->made() ? s.get() : nullptr;
        folders_.push_back(std::make_unique<StagingFolder>(folder));
        return folders_.back()->made() ? folders_.back().get() : nullptr;
    }
    void keepAll() {
        for (const auto& s : folders_) s->keep();
    }

private:
    std::vector<std::unique_ptr<StagingFolder>> folders_;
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

// The renames of the swap, undone in reverse order on failure.
class Swap {
public:
    bool move(const std::string& from, const std::string& to) {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            problem_ = "não foi possível mover " + from + " para " + to + " (" +
                       std::strerror(errno) + ")";
            return false;
        }
        done_.push_back({from, to});
        return true;
    }
    // False when some file could not be moved back.
    bool undo() {
        bool all = true;
        for (auto it = done_.rbegin(); it != done_.rend(); ++it)
            all = std::rename(it->second.c_str(), it->first.c_str()) == 0 && all;
        done_.clear();
        return all;
    }
    const std::string& problem() const { return problem_; }

private:
    std::vector<std::pair<std::string, std::string>> done_;
    std::string problem_;
};

// The permissions of the file replaced go to its replacement (a shared
// folder may give its group write access).
void keepPermissions(const std::string& current, const std::string& replacement) {
    struct stat st {};
    if (::stat(current.c_str(), &st) == 0) ::chmod(replacement.c_str(), st.st_mode & 07777);
}

// Moves the current files of the placement aside and the new ones in.
bool putInPlace(const Placement& p, Swap& swap) {
    const std::string folder = folderOf(p.live);
    const std::string aside = p.staging->path() + "/anteriores";
    std::error_code ec;
    fs::create_directory(aside, ec);
    const std::string cdx = p.stagedIndex.empty() ? std::string() : p.member->table->cdxName();
    std::vector<std::string> names{nameOf(p.live)};
    if (!engine::equalsIgnoreCase(names[0], p.member->name)) names.push_back(p.member->name);
    if (!cdx.empty()) names.push_back(cdx);
    std::string indexName = cdx.empty() ? std::string() : nameOf(p.stagedIndex);
    keepPermissions(p.live, p.staged);
    for (const std::string& file : filesNamed(folder, names)) {
        if (!cdx.empty() && engine::equalsIgnoreCase(nameOf(file), cdx)) {
            indexName = nameOf(file);
            keepPermissions(file, p.stagedIndex);
        }
        if (!swap.move(file, aside + "/" + nameOf(file))) return false;
    }
    if (!cdx.empty() && !swap.move(p.stagedIndex, folder + "/" + indexName)) return false;
    return swap.move(p.staged, p.live);
}

}  // namespace

Outcome restoreBackup(const StationFiles& files, const std::string& archive,
                      const Percent& progress, const ProgressMessage& indexMessage) {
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

    Stagings stagings;
    const double count = double(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        Placement& p = placements[i];
        p.staging = stagings.beside(folderOf(p.live));
        if (!p.staging)
            return Outcome::failed("não foi possível criar uma pasta temporária em " +
                                   folderOf(p.live));
        p.staged = p.staging->path() + "/" + p.member->name;
        const auto damage = unpack(*reader, *plan.entryOf[i], *p.member, p.staged, [&](double f) {
            if (progress) progress(int((double(i) + f) / count * 100));
        });
        if (damage) return Outcome::failed(*damage);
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
                p.staging->path() + "/" + p.member->table->cdxName());
        }
    }

    for (const Placement& p : placements) {
        if (!p.member->table) continue;
        if (const auto refusal = claim.claimExisting({p.staged})) return Outcome::refused(*refusal);
    }
    Swap swap;
    for (const Placement& p : placements) {
        if (putInPlace(p, swap)) continue;
        if (swap.undo()) return Outcome::failed(swap.problem());
        stagings.keepAll();
        return Outcome::failed(swap.problem() +
                               "; ATENÇÃO: nem todos os arquivos anteriores puderam voltar ao "
                               "lugar: estão nas pastas .corvane-restauracao-* da pasta de dados");
    }
    for (const Placement& p : placements) syncFolder(folderOf(p.live));
    return {};
}

}  // namespace corvane::data::backup
