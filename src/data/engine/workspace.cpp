/*
 * Keeps each opened table in a map from area number to its owned WorkArea, with current_ naming
 * the selected number even when no area holds it. use either takes the lowest unused number or
 * first closes the current area and reopens into its number. Alias look-ups scan every area
 * without regard to letter case. Closing an area erases its map entry, which destroys the
 * WorkArea; closeAll also runs from the destructor and resets the current number to 1.
 */
#include "data/engine/workspace.h"

#include "data/engine/error.h"

#include "data/engine/ascii_case.h"

namespace corvane::engine {

Workspace::~Workspace() { closeAll(); }

bool Workspace::use(const std::string& fileName, const OpenOptions& options, bool newArea) {
    int number = current_;
    if (newArea) {
        // Lowest free number: with areas 1, 2 and 4 open the loop stops at 3.
        number = 1;
        while (areas_.count(number)) ++number;
    } else {
        // The current table is closed before the new one opens, so a failed open leaves the
        // current number with no table at all.
        closeArea();
    }
    auto area = WorkArea::open(fileName, options, settings_, number);
    if (!area) return false;
    // The alias is only known once the table is open, so the check comes after the open; the new
    // area is not yet in areas_, so find compares it only with the others.
    if (find(area->alias())) {
        EngineError e;
        e.generalCode = 18;
        e.subCode = 1011;
        e.description = "Alias already in use";
        e.fileName = area->path();
        e.operation = area->alias();
        e.canDefault = true;
        // The refused area is closed here; the unique_ptr destroys it when the function returns.
        area->close();
        raiseError(e);
        return false;
    }
    areas_[number] = std::move(area);
    // A successful use always makes the opened area current.
    current_ = number;
    return true;
}

WorkArea* Workspace::current() {
    const auto it = areas_.find(current_);
    return it == areas_.end() ? nullptr : it->second.get();
}

WorkArea* Workspace::find(std::string_view alias) {
    for (auto& [number, area] : areas_)
        if (equalsIgnoreCase(area->alias(), alias)) return area.get();
    return nullptr;
}

WorkArea* Workspace::area(std::string_view alias) {
    WorkArea* a = find(alias);
    if (!a) {
        EngineError e;
        e.generalCode = 15;
        e.subCode = 1002;
        e.description = "Alias does not exist";
        e.subsystem = kLanguageCore;
        e.operation = std::string(alias);
        e.canDefault = true;
        raiseError(e);
    }
    return a;
}

bool Workspace::select(std::string_view alias) {
    WorkArea* a = area(alias);
    if (a) current_ = a->number();
    return a != nullptr;
}

bool Workspace::closeArea() {
    const auto it = areas_.find(current_);
    // An empty current area counts as closed successfully.
    if (it == areas_.end()) return true;
    const bool ok = it->second->close();
    areas_.erase(it);
    return ok;
}

bool Workspace::closeArea(std::string_view alias) {
    WorkArea* a = find(alias);
    if (!a) return true;
    const bool ok = a->close();
    // Erasing by the area's own number leaves current_ as it was, even when the closed area was
    // the current one.
    areas_.erase(a->number());
    return ok;
}

bool Workspace::closeAll() {
    bool ok = true;
    // close is called before the && so that every area is closed even after one fails; ok stays
    // false once any close failed.
    for (auto& [number, area] : areas_) ok = area->close() && ok;
    areas_.clear();
    current_ = 1;
    return ok;
}

bool Workspace::commitAll() {
    bool ok = true;
    // Same order as closeAll: every area is committed, and one failure makes the whole call false.
    for (auto& [number, area] : areas_) ok = area->commit() && ok;
    return ok;
}

std::vector<WorkArea*> Workspace::areas() const {
    std::vector<WorkArea*> out;
    for (const auto& [number, area] : areas_) out.push_back(area.get());
    return out;
}

}  // namespace corvane::engine
