/*
 * Keeps the life cycle of the hidden restore folder on disk. create makes the folder and holds an
 * exclusive lock on its lock file. takeOver tries that lock on a folder left behind, to tell a
 * running restore (Busy) from a dead one. The journal, the undo marker and the aside folder are
 * plain entries inside it. The journal is written to a draft, flushed and then renamed, so a
 * reader sees either no journal or a whole one.
 */
#include "data/backup/staging_area.h"

#include "data/backup/folder_files.h"
#include "data/engine/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane::data::backup {
namespace {

namespace fs = std::filesystem;
using engine::fileIo;

constexpr const char* kLock = "trava";
constexpr const char* kJournal = "diario";
constexpr const char* kNewJournal = "diario.novo";
constexpr const char* kUndo = "desfazer";
constexpr const char* kAside = "anteriores";

std::string hidden(const std::string& folder) { return folder + "/" + StagingArea::kName; }

// Uses lstat, so a symbolic link counts as present even when its target is missing.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + " (" + std::strerror(error) + ")";
}

// Writes the bytes into a new file and makes them durable.
std::optional<std::string> writeDurably(const std::string& path, const std::string& bytes) {
    const engine::IoResult fd = fileIo().create(path);
    if (!fd.ok()) return reason("não foi possível criar", path, fd.error);
    // A failed write skips the flush, and the first error is the one reported. The descriptor is
    // closed either way.
    engine::IoResult r = fileIo().writeAt(int(fd.value), bytes.data(), bytes.size(), 0);
    if (r.ok()) r = fileIo().flush(int(fd.value));
    fileIo().close(int(fd.value));
    if (!r.ok()) return reason("erro de gravação em", path, r.error);
    return std::nullopt;
}

}  // namespace

std::unique_ptr<StagingArea> StagingArea::create(const std::string& folder, std::string& problem) {
    const std::string path = hidden(folder);
    // An existing hidden folder is refused rather than reused, because it may belong to a running
    // or killed restore that takeOver must deal with.
    if (::mkdir(path.c_str(), 0700) != 0) {
        problem = errno == EEXIST
                      ? "a pasta " + path + " já existe (uma restauração em andamento?)"
                      : reason("não foi possível criar a pasta temporária", path, errno);
        return nullptr;
    }
    const std::string lock = path + "/" + kLock;
    const engine::IoResult fd = fileIo().create(lock);
    // Takes one byte, exclusively, without waiting, so a second restore fails at once instead of
    // blocking.
    const engine::IoResult locked =
        fd.ok() ? fileIo().lock(int(fd.value), 0, 1, engine::LockKind::Exclusive,
                                engine::LockWait::Once)
                : fd;
    if (!locked.ok()) {
        if (fd.ok()) fileIo().close(int(fd.value));
        std::error_code ec;
        // Whatever was made is removed when the lock cannot be taken. Any error from that removal
        // is ignored.
        fs::remove_all(path, ec);
        problem = reason(fd.ok() ? "não foi possível bloquear" : "não foi possível criar", lock,
                         locked.error);
        return nullptr;
    }
    return std::unique_ptr<StagingArea>(new StagingArea(folder, int(fd.value)));
}

StagingArea::Found StagingArea::takeOver(const std::string& folder,
                                         std::unique_ptr<StagingArea>& area,
                                         std::string& problem) {
    const std::string path = hidden(folder);
    if (!exists(path)) return Found::None;
    // A restore killed before it made its lock file left nothing to guard.
    const std::string lock = path + "/" + kLock;
    // The lock file is recreated when missing, so the lock can be tried the same way as for any
    // other hidden folder.
    if (!exists(lock)) {
        const engine::IoResult made = fileIo().create(lock);
        if (!made.ok()) {
            problem = reason("não foi possível criar", lock, made.error);
            return Found::Failed;
        }
        fileIo().close(int(made.value));
    }
    const engine::IoResult fd = fileIo().open(lock, engine::OpenMode::ReadWrite);
    if (!fd.ok()) {
        problem = reason("não foi possível abrir", lock, fd.error);
        return Found::Failed;
    }
    const engine::IoResult locked =
        fileIo().lock(int(fd.value), 0, 1, engine::LockKind::Exclusive, engine::LockWait::Once);
    if (!locked.ok()) {
        fileIo().close(int(fd.value));
        // EAGAIN means another process holds the lock. Any other error is a failure.
        if (locked.error == EAGAIN) return Found::Busy;
        problem = reason("não foi possível bloquear", lock, locked.error);
        return Found::Failed;
    }
    // The descriptor stays open in the area, so the lock is held until the destructor closes it.
    area.reset(new StagingArea(folder, int(fd.value)));
    return Found::Held;
}

bool StagingArea::journalIn(const std::string& folder) {
    return exists(hidden(folder) + "/" + kJournal);
}

StagingArea::~StagingArea() {
    // An area neither kept nor already removed is deleted here. Any reason for that removal
    // failing is discarded.
    if (!kept_ && !removed_) remove();
    fileIo().close(lockFd_);
}

std::string StagingArea::path() const { return hidden(folder_); }

std::string StagingArea::inside(const std::string& name) { return std::string(kName) + "/" + name; }

std::string StagingArea::aside(const std::string& name) {
    return std::string(kName) + "/" + kAside + "/" + name;
}

bool StagingArea::makeAsideFolder(std::string& problem) {
    const std::string aside = path() + "/" + kAside;
    // EEXIST counts as success, so a second call or a leftover aside folder does not fail.
    if (::mkdir(aside.c_str(), 0700) == 0 || errno == EEXIST) return true;
    problem = reason("não foi possível criar a pasta", aside, errno);
    return false;
}

bool StagingArea::hasJournal() const { return exists(path() + "/" + kJournal); }

std::optional<std::string> StagingArea::writeJournal(const SwapJournal& journal) {
    const std::string draft = path() + "/" + kNewJournal;
    if (auto problem = writeDurably(draft, encodeJournal(journal))) return problem;
    const std::string final = path() + "/" + kJournal;
    if (std::rename(draft.c_str(), final.c_str()) != 0)
        return reason("não foi possível gravar", final, errno);
    // The hidden folder is synced so the rename itself survives a crash.
    syncFolder(path());
    return std::nullopt;
}

std::optional<SwapJournal> StagingArea::readJournal(std::string& problem) const {
    const std::string file = path() + "/" + kJournal;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        problem = reason("não foi possível ler", file, errno);
        return std::nullopt;
    }
    auto journal = decodeJournal(text.str());
    // A journal that reads but does not decode is still reported, as incomplete or damaged.
    if (!journal) problem = "o diário " + file + " está incompleto ou danificado";
    return journal;
}

bool StagingArea::markUndo() {
    // The marker is empty. Only its presence is checked.
    if (writeDurably(path() + "/" + kUndo, "")) return false;
    syncFolder(path());
    return true;
}

bool StagingArea::undoMarked() const { return exists(path() + "/" + kUndo); }

void StagingArea::syncFolders() const {
    const std::string aside = path() + "/" + kAside;
    // The aside folder exists only once makeAsideFolder has run. The outer folder is synced last.
    if (exists(aside)) syncFolder(aside);
    syncFolder(path());
    syncFolder(folder_);
}

std::optional<std::string> StagingArea::remove() {
    // The journal first: once it is gone what stays is a copy to throw away,
    // whoever comes next.
    const std::string journal = path() + "/" + kJournal;
    // A journal already gone is not an error. The hidden folder is synced after the unlink, so a
    // kill during the removal that follows finds no journal, and the next takeOver throws the
    // leftover copy away.
    if (exists(journal) && ::unlink(journal.c_str()) != 0)
        return reason("não foi possível apagar", journal, errno);
    syncFolder(path());
    std::error_code ec;
    fs::remove_all(path(), ec);
    if (ec) return reason("não foi possível apagar", path(), ec.value());
    syncFolder(folder_);
    // This is set only when everything went, so after a failed remove the destructor tries again
    // unless keep() was called.
    removed_ = true;
    return std::nullopt;
}

}  // namespace corvane::data::backup
