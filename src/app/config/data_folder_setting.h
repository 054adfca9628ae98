// Where a station finds its data ([DADOS] PATH of its config.ini) is the
// station's own setting, not a backup's: an archive made on another machine
// would otherwise send this one, at its next start, to a folder that may not
// exist here. A restore reads it before config.ini is replaced and puts it
// back afterwards; the archive's other settings stay as they came back.
#pragma once

#include <string>

namespace corvane::app {

class DataFolderSetting {
public:
    explicit DataFolderSetting(std::string configFile);
    // False when config.ini could not be written.
    bool putBack() const;

private:
    std::string configFile_;
    std::string path_;
};

}  // namespace corvane::app
