/*
 * Holds table files by opening each one read-write and taking an exclusive lock on the engine's
 * open-mode byte range. Each descriptor stays in held_ until the file is released. claim does
 * nothing for a path it already holds, claimExisting applies claim over a list and reports the
 * first refusal, and the destructor releases everything.
 */
#include "data/backup/exclusive_claim.h"

#include "data/engine/file_io.h"
#include "data/engine/file_names.h"
#include "data/engine/locks.h"

#include <cerrno>
#include <cstring>

namespace corvane::data::backup {

using engine::fileIo;

ExclusiveClaim::~ExclusiveClaim() { releaseAll(); }

ExclusiveClaim::Result ExclusiveClaim::claim(const std::string& path, std::string& problem) {
    // A path already held counts as claimed without a second open. Paths are compared as strings,
    // so two spellings of one file count as two different paths.
    if (held_.count(path)) return Result::Claimed;
    const engine::IoResult fd = fileIo().open(path, engine::OpenMode::ReadWrite);
    if (!fd.ok()) {
        problem = "não foi possível abrir " + path + " para gravação (" +
                  std::strerror(fd.error) + ")";
        return Result::Failed;
    }
    const engine::IoResult locked =
        fileIo().lock(int(fd.value), engine::kOpenModeLock.offset, engine::kOpenModeLock.length,
                      engine::LockKind::Exclusive, engine::LockWait::Once);
    if (!locked.ok()) {
        // The descriptor is closed on any lock failure, so nothing stays open for a refused file.
        fileIo().close(int(fd.value));
        if (locked.error == EAGAIN) return Result::InUse;
        problem = "não foi possível bloquear " + path + " (" + std::strerror(locked.error) + ")";
        return Result::Failed;
    }
    held_[path] = int(fd.value);
    return Result::Claimed;
}

std::optional<ExclusiveClaim::Refusal> ExclusiveClaim::claimExisting(
    const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Files that do not exist are skipped. Claims taken before a refusal stay held until they
        // are released or the object is destroyed.
        if (!engine::fileExists(path)) continue;
        std::string problem;
        const Result result = claim(path, problem);
        if (result != Result::Claimed) return Refusal{path, result, problem};
    }
    return std::nullopt;
}

void ExclusiveClaim::release(const std::string& path) {
    const auto it = held_.find(path);
    if (it == held_.end()) return;
    // Closing the descriptor is what drops the lock.
    fileIo().close(it->second);
    held_.erase(it);
}

void ExclusiveClaim::releaseAll() {
    for (const auto& [path, fd] : held_) fileIo().close(fd);
    held_.clear();
}

}  // namespace corvane::data::backup
