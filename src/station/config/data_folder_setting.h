// Where a station finds its data ([DADOS] PATH of its config.ini) is the
// station's own setting, not a backup's: an archive made on another machine
// would otherwise send this one, at its next start, to a folder that may not
// exist here. A restore reads it before config.ini is replaced and writes it
// into the archive's copy before that copy takes config.ini's place, so that
// no moment of the restore leaves the station pointed elsewhere; the
// archive's other settings stay as they came back.
#pragma once

#include <optional>
#include <string>

namespace corvane::station {

class DataFolderSetting {
public:
    explicit DataFolderSetting(const std::string& configFile);
    // Writes the setting into that configuration file; the reason when it
    // could not be written.
    std::optional<std::string> writeInto(const std::string& configFile) const;

private:
    std::string path_;
};

}  // namespace corvane::station
