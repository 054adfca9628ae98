// ZIP archives through libzip: writing files as deflated members, and
// reading an archive's entries back with their CRC checked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace corvane::data::backup {

// Share of the work done, from 0 to 1.
using Fraction = std::function<void(double done)>;

struct ArchiveSource {
    std::string member;  // name inside the archive
    std::string file;    // file read when the archive is written
};

// Writes the files, in order, as members deflated at level 9, into a
// temporary file beside `archive` that replaces it only once complete: on
// failure an earlier file of that name is left as it was and nothing else
// remains. `done` is told the share written, within members too. Answers the
// reason of a failure.
std::optional<std::string> writeArchive(const std::string& archive,
                                        const std::vector<ArchiveSource>& sources,
                                        const Fraction& done);

class ArchiveReader {
public:
    struct Entry {
        std::string name;  // as stored
        std::uint64_t size = 0;
        bool link = false;       // a symbolic link or a folder
        bool encrypted = false;
        bool readable = true;    // a compression method this reader knows
    };

    // Opens the archive and checks its central directory against its
    // entries; nullptr with the reason in `problem` when it is no sound ZIP
    // file.
    static std::unique_ptr<ArchiveReader> open(const std::string& archive, std::string& problem);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }

    // Hands the entry's bytes to `sink` in order (false from the sink stops
    // the reading) and checks its size and CRC at the end; `done` is told
    // the bytes read so far. Answers the reason of a failure.
    std::optional<std::string> read(std::size_t entry,
                                    const std::function<bool(const char*, std::size_t)>& sink,
                                    const std::function<void(std::uint64_t bytes)>& done);

private:
    explicit ArchiveReader(zip_t* archive) : archive_(archive) {}
    zip_t* archive_;
    std::vector<Entry> entries_;
};

}  // namespace corvane::data::backup
