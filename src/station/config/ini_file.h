// An INI file read and written key by key, with the semantics Windows gives
// private profiles: section and key names match without regard to case,
// blanks around names and values are ignored, a missing key reads empty, and
// every line the program does not touch stays exactly as it was (line ends
// included, so a file written on Windows keeps its CR LF).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::station {

class IniFile {
public:
    // Loads the file; a missing file reads as empty.
    explicit IniFile(std::string path);

    bool exists() const { return exists_; }

    // The value of the first such key in the first such section, without the
    // blanks around it; nullopt when absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The text value, or empty.
    std::string text(std::string_view section, std::string_view key) const;
    // The leading integer of the value (blanks skipped, optional sign); 0 when
    // absent or not a number.
    long integer(std::string_view section, std::string_view key) const;

    // Replaces the value of the key (keeping its name as first written), or
    // adds the key at the end of its section, or adds the section at the end
    // of the file. Changes only the memory copy.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file; false when it cannot be written.
    bool save() const;

private:
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n" or "" for a last line without one
    };
    // Index of the section header line, or npos.
    std::size_t findSection(std::string_view section) const;
    // Index of the key line within the section starting after `header`, or npos.
    std::size_t findKey(std::size_t header, std::string_view key) const;
    std::string newLineEnd() const;

    std::string path_;
    bool exists_ = false;
    std::vector<Line> lines_;
};

// Blanks removed from both ends.
std::string trim(std::string_view text);

}  // namespace corvane::station
