// The journal of a restore's swap: the renames that move a folder's current
// files aside and the new ones in, in order, named relative to the folder (a
// shared folder may be mounted under other paths on other stations).
//
// From the journal and the files present, whoever finds a swap cut short can
// take the folder to either end of it: forward, every rename still to make,
// found by playing the renames over the names present; back, every current
// file that was moved aside put in place again. A swap cut short at any
// rename, or a recovery cut short in turn, is finished the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::data::backup {

struct Move {
    std::string from;  // relative to the folder
    std::string to;
    bool operator==(const Move&) const = default;
};

// A station's working folder restored together with a data folder elsewhere
// ends the way that data folder ended: this is a file the restore put into
// the data folder, known by its inode and size (a rename keeps both), so that
// the working folder can tell afterwards whether it is in place.
struct DataFolderMark {
    std::string folder;  // absolute, as this station reaches it
    std::string name;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    bool operator==(const DataFolderMark&) const = default;
};

struct SwapJournal {
    std::vector<Move> moves;
    std::optional<DataFolderMark> follows;
    bool operator==(const SwapJournal&) const = default;
};

// The journal as text, and back: nullopt for a text that is not a whole
// journal. Names holding a tab or a line end cannot be written.
std::string encodeJournal(const SwapJournal& journal);
std::optional<SwapJournal> decodeJournal(const std::string& text);
bool journalCanName(const std::string& name);

// The renames still to make to bring the folder to the end of the swap
// (forward) or back to its start (backward), judged by the names present in
// the folder; nullopt when a file that way needs is missing (forward: a new
// file; backward: a current one). A journal's moves take each current file
// from the folder into the hidden folder, and each new one the other way.
std::optional<std::vector<Move>> remainingForward(const std::string& folder,
                                                  const std::vector<Move>& moves);
std::optional<std::vector<Move>> remainingBackward(const std::string& folder,
                                                   const std::vector<Move>& moves);

// Makes the renames in order; the reason of the first that fails.
std::optional<std::string> makeMoves(const std::string& folder, const std::vector<Move>& moves);

}  // namespace corvane::data::backup
