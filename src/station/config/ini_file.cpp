/*
 * Keeps an INI file in memory as a list of lines, each with its own line end, so untouched lines
 * are written back byte for byte. Lookups walk that list: findSection finds the header, findKey
 * scans from it to the next header, and value, text and integer build on these. setValue edits the
 * list only, taking new lines' end from the file's first existing one; nothing reaches the disk
 * until save writes the whole list to a temporary file and renames it over the original.
 */
#include "station/config/ini_file.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::station {
namespace {

constexpr std::size_t npos = std::string::npos;

bool sameName(std::string_view a, std::string_view b) {
    // Sizes are compared first, so "PATH" never matches "PATHIMAGEM" on a shared prefix.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The name inside "[name]", or nullopt when the line is no section header.
std::optional<std::string> sectionName(const std::string& line) {
    const std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    // The first ']' closes the name: "[TI] x" gives "TI" and the rest is ignored; "[]" gives an
    // empty name.
    const std::size_t close = t.find(']');
    if (close == npos) return std::nullopt;
    return trim(std::string_view(t).substr(1, close - 1));
}

}  // namespace

std::string trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    // A missing file leaves exists_ false and no lines, so every lookup answers absent.
    exists_ = bool(in);
    if (!in) return;
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t nl = bytes.find('\n', start);
        if (nl == npos) {
            // A last line with no newline gets an empty end, and save writes it back without one.
            lines_.push_back({bytes.substr(start), ""});
            break;
        }
        // nl > start keeps an empty line from reading the previous line's byte; "a\r\n" gives text
        // "a" with end "\r\n".
        const bool cr = nl > start && bytes[nl - 1] == '\r';
        lines_.push_back({bytes.substr(start, nl - start - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
        start = nl + 1;
    }
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].text);
        // The first matching header wins; a later section of the same name is never read or
        // written.
        if (name && sameName(*name, trim(section))) return i;
    }
    return npos;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        // Stops at the next header, so a same-named key of a later section is never taken.
        if (sectionName(lines_[i].text)) return npos;
        const std::string& text = lines_[i].text;
        const std::size_t eq = text.find('=');
        // Lines without '=' (blanks, comments) are skipped.
        if (eq != npos && sameName(trim(std::string_view(text).substr(0, eq)), trim(key)))
            return i;
    }
    return npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    const std::size_t line = findKey(header, key);
    if (line == npos) return std::nullopt;
    const std::string& text = lines_[line].text;
    // The value is everything after the first '=': "PATH = a=b" gives "a=b".
    return trim(std::string_view(text).substr(text.find('=') + 1));
}

std::string IniFile::text(std::string_view section, std::string_view key) const {
    return value(section, key).value_or(std::string());
}

long IniFile::integer(std::string_view section, std::string_view key) const {
    const std::string v = text(section, key);
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    // strtol leaves end at the start when no digits were read, which gives 0; "12abc" gives 12.
    return end == v.c_str() ? 0 : n;
}

std::string IniFile::newLineEnd() const {
    for (const Line& l : lines_)
        if (!l.end.empty()) return l.end;
    // Reached only when no line has an end: an empty file, or a single line with none.
    return "\r\n";  // what Windows stations write
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string end = newLineEnd();
    std::size_t header = findSection(section);
    if (header == npos) {
        if (!lines_.empty()) {
            // A last line with no end gets one, so the new header starts its own line.
            if (lines_.back().end.empty()) lines_.back().end = end;
            // A blank line separates the new section from non-blank text before it.
            if (!trim(lines_.back().text).empty()) lines_.push_back({"", end});
        }
        lines_.push_back({"[" + trim(section) + "]", end});
        lines_.push_back({trim(key) + "=" + std::string(value), end});
        return;
    }
    const std::size_t line = findKey(header, key);
    if (line != npos) {
        std::string& text = lines_[line].text;
        // Keeps the key name and any blanks before '=' as written; only the value is replaced,
        // untrimmed.
        text = text.substr(0, text.find('=') + 1) + std::string(value);
        return;
    }
    // After the section's last non-blank line.
    std::size_t insertAt = header + 1;
    // Blank lines at the end of the section stay after the new key: with the header at 3, a key at
    // 4, a blank at 5 and the next header at 6, insertAt is 5.
    for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i)
        if (!trim(lines_[i].text).empty()) insertAt = i + 1;
    // The line the new key follows must end, or the two would join into one line.
    if (lines_[insertAt - 1].end.empty()) lines_[insertAt - 1].end = end;
    lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt),
                  Line{trim(key) + "=" + std::string(value), end});
}

// Written beside the file and renamed over it once whole and on disk: a
// disk that fills up or a program killed half-way leaves the old file as it
// was, never a cut one that would lose the station's settings.
bool IniFile::save() const {
    std::string bytes;
    for (const Line& l : lines_) bytes += l.text + l.end;

    const std::string temporary = path_ + ".gravando";
    struct stat old {};
    // The old file's permission bits carry over; a new file gets 0644, still reduced by the umask.
    const mode_t mode = ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried; a write of 0 bytes counts as failure so the loop cannot
        // spin.
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += std::size_t(n);
    }
    // fsync before the rename, so the name never points at a file whose data is not yet on disk.
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const std::size_t slash = path_.rfind('/');
    // "config.ini" gives ".", "/config.ini" gives "/", "a/config.ini" gives "a".
    const std::string folder = slash == npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    // Syncing the folder makes the rename itself last; a failure here is ignored, as the new file
    // is already in place.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace corvane::station
