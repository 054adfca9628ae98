// This station: its work areas, where every screen opens and closes its
// tables, and its working folder.
#pragma once

#include "data/engine/workspace.h"

#include <QString>

#include <string>
#include <vector>

namespace corvane::app {

engine::Workspace& workspace();

// The folder the program works in (its own config.ini, VERSAO and TOR00).
const QString& workingFolder();
void setWorkingFolder(const QString& folder);

// The folder of the shared tables: the one the settings name, else the
// working folder.
std::string dataFolder();

// Opens the tables of these alias codes from the data folder the settings
// name (OPEN_FILES), after finishing a restore that was killed there; opens
// none while that cannot be done.
void openFiles(const std::vector<std::string>& codes);

}  // namespace corvane::app
