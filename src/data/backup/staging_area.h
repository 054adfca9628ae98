// The hidden folder in which a restore prepares the new files of one folder,
// and the journal of the swap that puts them in place.
//
// A restore unpacks into `.corvane-restauracao` inside the folder whose files
// it replaces (so that moving them in is a rename within one file system) and
// holds the lock of its file `trava` for as long as it runs: whoever finds the
// hidden folder tries that lock to tell a restore at work from one that was
// killed. The journal `diario` appears (written in full, made durable, then
// renamed into place) before the first rename of the swap and goes only
// after the last one is durable; `desfazer` says that the swap, once begun,
// is to be undone. Nothing else in the folder's own name space changes while
// the restore prepares, and the hidden folder, with the copy of the data it
// holds, goes with the restore or with whoever finishes it.
#pragma once

#include "data/backup/swap_journal.h"

#include <memory>
#include <optional>
#include <string>

namespace corvane::data::backup {

class StagingArea {
public:
    static constexpr const char* kName = ".corvane-restauracao";

    // Makes the hidden folder in `folder` and takes its lock; nullptr with
    // the reason in `problem` when it exists already or cannot be made.
    static std::unique_ptr<StagingArea> create(const std::string& folder, std::string& problem);

    enum class Found { None, Busy, Held, Failed };
    // Takes over the hidden folder left in `folder`: None when there is
    // none, Busy while the restore that made it still runs, Held (in `area`)
    // when it is this caller's to finish, Failed (with the reason) when its
    // lock cannot be tried.
    static Found takeOver(const std::string& folder, std::unique_ptr<StagingArea>& area,
                          std::string& problem);

    // Whether the folder holds a swap's journal: a restore swapping its
    // files, or one killed while it did.
    static bool journalIn(const std::string& folder);

    ~StagingArea();
    StagingArea(const StagingArea&) = delete;
    StagingArea& operator=(const StagingArea&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path() const;
    // The name, relative to the folder, of a file inside the hidden folder
    // ("anteriores/CLI00.DBF" for the aside copy of a current file).
    static std::string inside(const std::string& name);
    static std::string aside(const std::string& name);
    // Makes the folder the current files are moved aside into.
    bool makeAsideFolder(std::string& problem);

    bool hasJournal() const;
    // Writes the journal durably; the reason when it cannot.
    std::optional<std::string> writeJournal(const SwapJournal& journal);
    // The journal; nullopt with the reason when it cannot be read whole.
    std::optional<SwapJournal> readJournal(std::string& problem) const;
    // Records, durably when it can, that the swap is to be undone.
    bool markUndo();
    bool undoMarked() const;
    // Asks the system to write the folder's and the hidden folder's entries.
    void syncFolders() const;

    // Removes the journal and then the hidden folder with all it holds; the
    // reason when something stays. Left in place by the destructor only
    // after keep().
    std::optional<std::string> remove();
    void keep() { kept_ = true; }

private:
    StagingArea(std::string folder, int lockFd) : folder_(std::move(folder)), lockFd_(lockFd) {}

    std::string folder_;
    int lockFd_;
    bool kept_ = false;
    bool removed_ = false;
};

}  // namespace corvane::data::backup
