// A station: its work areas, where the tables are opened and closed, its
// settings and its working folder. Whatever works on the tables is handed
// the station (or what it needs of it); the screens reach the running
// program's own one through this_station.h.
#pragma once

#include "data/engine/workspace.h"
#include "station/settings.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace corvane::station {

struct Station {
    Station() = default;
    explicit Station(QString folder) : workingFolder(std::move(folder)) {}

    engine::Workspace areas;
    Settings settings;
    // The folder the program works in (its own config.ini, VERSAO and TOR00).
    QString workingFolder;

    // The folder of the shared tables: the one the settings name, else the
    // working folder.
    std::string dataFolder() const;

    // Opens the tables of these alias codes from the data folder the settings
    // name (OPEN_FILES), after finishing a restore that was killed there;
    // opens none while that cannot be done.
    void openFiles(const std::vector<std::string>& codes);
};

}  // namespace corvane::station
