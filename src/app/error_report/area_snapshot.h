// What the report shows of each open work area, taken apart from the
// workspace so that the report's layout can be checked with hand-made areas.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::engine {
class Workspace;
}

namespace corvane::app {

struct AreaSnapshot {
    int number = 0;
    bool current = false;
    std::string alias;
    std::uint32_t recNo = 0;
    std::uint32_t recCount = 0;
    bool bof = false;
    bool eof = false;
    // Key expression and tag name, in the index's order.
    std::vector<std::pair<std::string, std::string>> tags;
    // Position in tags of the controlling tag; -1 for natural order.
    int controllingTag = -1;
};

// The open areas in number order.
std::vector<AreaSnapshot> snapshotAreas(engine::Workspace& workspace);

}  // namespace corvane::app
