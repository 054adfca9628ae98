#include "station/station.h"

#include "data/backup/backup.h"
#include "data/catalogue_files.h"
#include "data/engine/error.h"

namespace corvane::station {

std::string Station::dataFolder() const {
    std::string prefix = data::tablePrefix(settings.paths.dataPrefix.toStdString());
    if (prefix.empty()) return workingFolder.toStdString();
    if (prefix.size() > 1) prefix.pop_back();
    return prefix;
}

void Station::openFiles(const std::vector<std::string>& codes) {
    // A restore killed while it swapped the data folder's files left them
    // half old, half new. It is finished before any table is read; while it
    // cannot be (a restore still at work, a station in the way) nothing is
    // opened, and the screen finds its tables closed as when another station
    // holds them exclusively.
    const std::string folder = dataFolder();
    if (data::backup::swapUnfinished(folder) &&
        !data::backup::finishInterruptedRestore(folder).outcome.ok()) {
        engine::setNetworkError(true);
        return;
    }
    data::OPEN_FILES(areas, codes, settings.paths.dataPrefix.toStdString(),
                     workingFolder.toStdString());
}

}  // namespace corvane::station
