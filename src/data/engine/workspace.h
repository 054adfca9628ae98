// The set of work areas of one station: numbered areas, one of them current,
// reached by number or alias.
//
// Tests open two workspaces in one process to act as two stations: locks
// belong to each area's open file, so the two see each other exactly as two
// programs would.
#pragma once

#include "data/engine/work_area.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

class Workspace {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    EngineSettings& settings() { return settings_; }

    // Opens a table. In a new area it takes the lowest free number; otherwise
    // it replaces the table of the current area. Raises the open error and
    // answers false when it cannot; an alias already in use is refused too.
    bool use(const std::string& fileName, const OpenOptions& options = {}, bool newArea = true);

    // The current area, or nullptr when it has no table.
    WorkArea* current();
    int currentNumber() const { return current_; }
    // The area of this alias (any letter case); raises "Alias does not
    // exist" and answers nullptr when there is none.
    WorkArea* area(std::string_view alias);
    // Same, without raising.
    WorkArea* find(std::string_view alias);

    bool select(std::string_view alias);
    void select(int number) { current_ = number; }

    bool closeArea();  // the current one
    // The area of this alias, leaving the current area as it is.
    bool closeArea(std::string_view alias);
    bool closeAll();
    bool commitAll();

    // Open areas in number order.
    std::vector<WorkArea*> areas() const;

private:
    EngineSettings settings_;
    std::map<int, std::unique_ptr<WorkArea>> areas_;
    int current_ = 1;
};

}  // namespace corvane::engine
