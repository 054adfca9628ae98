/*
 * Turns a swap journal into text and back, and works out from the names present in a folder which
 * renames remain to finish or undo the swap. The text has a fixed first line, one tab-separated
 * mover line per move, an optional segue line and a closing line, and decoding accepts only that
 * whole shape. The remaining functions look at the folder through lstat and return plans that
 * makeMoves carries out in order. A name holding a slash counts as inside the hidden folder.
 */
#include "data/backup/swap_journal.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

namespace corvane::data::backup {
namespace {

constexpr const char* kFirstLine = "corvane-restauracao 1";
constexpr const char* kLastLine = "fim";

// Always returns at least one field, and an empty line gives one empty field, so callers can read
// the first element without a size check; a trailing tab adds an empty last field.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// Accepts only decimal digits that fill the whole string and fit in 64 bits; a sign, trailing
// characters or overflow give nullopt.
std::optional<std::uint64_t> number(const std::string& text) {
    std::uint64_t value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool present(const std::string& folder, const std::string& name) {
    struct stat st {};
    return ::lstat((folder + "/" + name).c_str(), &st) == 0;
}

// The names the moves mention that exist now.
std::set<std::string> namesPresent(const std::string& folder, const std::vector<Move>& moves) {
    std::set<std::string> names;
    for (const Move& m : moves)
        for (const std::string* name : {&m.from, &m.to})
            if (present(folder, *name)) names.insert(*name);
    return names;
}

}  // namespace

bool journalCanName(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}

std::string encodeJournal(const SwapJournal& journal) {
    std::string text = std::string(kFirstLine) + "\n";
    for (const Move& m : journal.moves) text += "mover\t" + m.from + "\t" + m.to + "\n";
    if (const auto& f = journal.follows)
        text += "segue\t" + f->folder + "\t" + f->name + "\t" + std::to_string(f->inode) + "\t" +
                std::to_string(f->size) + "\n";
    return text + kLastLine + "\n";
}

std::optional<SwapJournal> decodeJournal(const std::string& text) {
    // A text that stops right after the closing line, without its newline, is a write cut short,
    // and getline alone would still accept it.
    if (text.empty() || text.back() != '\n') return std::nullopt;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine) return std::nullopt;
    SwapJournal journal;
    while (std::getline(in, line)) {
        if (line == kLastLine) return in.peek() == EOF ? std::optional(journal) : std::nullopt;
        const std::vector<std::string> f = fields(line);
        if (f[0] == "mover" && f.size() == 3 && journalCanName(f[1]) && journalCanName(f[2])) {
            journal.moves.push_back({f[1], f[2]});
        } else if (f[0] == "segue" && f.size() == 5 && !journal.follows) {
            // Reached only for the first segue line; a second one falls to the rejecting branch,
            // so a journal carries at most one mark.
            const auto inode = number(f[3]);
            const auto size = number(f[4]);
            if (!inode || !size) return std::nullopt;
            journal.follows = DataFolderMark{f[1], f[2], *inode, *size};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // cut short before its last line
}

// Plays the moves over the set of present names, so each step sees the renames planned before it.
// With moves T to h/T and then h/N to T, and both T and h/N present, the first is planned and
// drops T from the set, so the second finds T absent and is planned too; without the erase, the
// second would count as made.
std::optional<std::vector<Move>> remainingForward(const std::string& folder,
                                                  const std::vector<Move>& moves) {
    std::set<std::string> names = namesPresent(folder, moves);
    std::vector<Move> todo;
    for (const Move& m : moves) {
        if (names.count(m.to)) continue;  // made already
        if (!names.erase(m.from)) {
            // A current file that is gone has nothing to be moved aside;
            // only a new file is needed.
            if (m.from.find('/') == std::string::npos) continue;
            return std::nullopt;
        }
        names.insert(m.to);
        todo.push_back(m);
    }
    return todo;
}

std::optional<std::vector<Move>> remainingBackward(const std::string& folder,
                                                   const std::vector<Move>& moves) {
    // Undoing does not need the new files, only the old ones: whatever was
    // moved aside goes back over what came in, and what came in where
    // nothing was goes back out. So a swap one of whose new files is gone
    // can still be undone.
    const auto inside = [](const std::string& name) { return name.find('/') != std::string::npos; };
    std::set<std::string> hadOld;
    for (const Move& m : moves)
        if (!inside(m.from)) hadOld.insert(m.from);
    std::vector<Move> todo;
    // Walks the moves last to first. With moves T to h/T, h/N to T and h/M to U, where U was not a
    // current file, and all three made, this yields U to h/M and then h/T to T.
    for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
        if (!inside(m->from)) {  // a current file moved aside
            if (present(folder, m->to))
                todo.push_back({m->to, m->from});
            else if (!present(folder, m->from))
                return std::nullopt;  // neither aside nor in place: lost
        } else if (!hadOld.count(m->to) && present(folder, m->to) && !present(folder, m->from)) {
            // Undone only when the target is present and the source free, as a made rename leaves
            // them; a target that was a current file is covered instead by renaming that file back
            // over it.
            todo.push_back({m->to, m->from});
        }
    }
    return todo;
}

// Stops at the first failed rename and leaves the earlier ones made, which the remaining functions
// can then pick up from the folder's names.
std::optional<std::string> makeMoves(const std::string& folder, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        const std::string from = folder + "/" + m.from;
        const std::string to = folder + "/" + m.to;
        if (std::rename(from.c_str(), to.c_str()) != 0)
            return "não foi possível mover " + from + " para " + to + " (" +
                   std::strerror(errno) + ")";
    }
    return std::nullopt;
}

}  // namespace corvane::data::backup
