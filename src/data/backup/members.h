// What a backup archive holds: the twelve tables and the station's
// configuration file, by plain name, in a fixed order, and where each of
// them lives on a station.
#pragma once

#include "data/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::data::backup {

// The files one backup reads and one restore writes.
struct StationFiles {
    std::string dataFolder;     // the shared tables
    std::string workingFolder;  // the station's own files
    std::string configFile;     // the station's config.ini
};

// The station's files from the settings: the data folder prefix (empty means
// the working folder) and the working folder, whose config.ini is taken
// whatever the letter case of its name.
StationFiles stationFiles(const std::string& dataPrefix, const std::string& workingFolder);

struct Member {
    std::string name;                // as stored in the archive: "CLI00.DBF"
    const TableDefinition* table;    // nullptr for CONFIG.INI
};

// The thirteen members in archive order.
const std::vector<Member>& members();

// The member of this name (letter case ignored); nullptr when none.
const Member* memberNamed(std::string_view name);

// Why an archive entry's name could write outside its folder ("holds a
// folder", "..", an absolute path, a drive); nullopt for a plain name.
std::optional<std::string> unsafeNameReason(std::string_view name);

// The file a member is read from and restored to: tables in the data folder,
// CONFIG.INI as the station's config.ini. The version table is per station:
// the data folder's when it has one, else the working folder's. An existing
// file is matched without regard to letter case.
std::string memberPath(const Member& member, const StationFiles& files);

// The archive name with ".zip" appended unless it already ends so (letter
// case ignored).
std::string withZipEnding(const std::string& name);

}  // namespace corvane::data::backup
