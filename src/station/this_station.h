// The running program's own station, for the screens and the start-up.
// The business layer never reaches it: its functions are handed a station.
#pragma once

#include "station/station.h"

namespace corvane::station {

Station& thisStation();

inline engine::Workspace& workspace() { return thisStation().areas; }
inline Settings& settings() { return thisStation().settings; }
inline const QString& workingFolder() { return thisStation().workingFolder; }
inline void setWorkingFolder(const QString& folder) { thisStation().workingFolder = folder; }
inline std::string dataFolder() { return thisStation().dataFolder(); }
inline void openFiles(const std::vector<std::string>& codes) { thisStation().openFiles(codes); }

}  // namespace corvane::station
