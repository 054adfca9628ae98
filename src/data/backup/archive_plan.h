// How an archive's entries map onto the backup's members, and the reading
// of one member with every check a restore makes.
#pragma once

#include "data/backup/members.h"
#include "data/backup/zip_archive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::data::backup {

struct EntryVerdict {
    const Member* member = nullptr;       // nullptr: not a member
    std::optional<std::string> refusal;   // why the entry makes the archive unusable
};

struct ArchivePlan {
    std::vector<EntryVerdict> entries;                // per archive entry
    std::vector<std::optional<std::size_t>> entryOf;  // per member, in members() order
    std::optional<std::string> problem;               // the first refusal, or the members missing
};

ArchivePlan planArchive(const std::vector<ArchiveReader::Entry>& entries);

// Reads the member's entry into `sink`, checking its CRC and size, and for a
// table that it is a sound copy of that table (its record count goes to
// `records`). Answers the reason of a failure.
std::optional<std::string> readMember(ArchiveReader& reader, std::size_t entry,
                                      const Member& member,
                                      const std::function<bool(const char*, std::size_t)>& sink,
                                      const std::function<void(std::uint64_t bytes)>& done,
                                      std::uint32_t* records = nullptr);

}  // namespace corvane::data::backup
