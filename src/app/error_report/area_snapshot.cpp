#include "app/error_report/area_snapshot.h"

#include "data/engine/workspace.h"

namespace corvane::app {

// Copies, for each open area of the workspace, the facts the error report prints: number, alias,
// record number and count, bof and eof, its tags, and whether it is the current area.
std::vector<AreaSnapshot> snapshotAreas(engine::Workspace& workspace) {
    std::vector<AreaSnapshot> snapshots;
    for (engine::WorkArea* area : workspace.areas()) {
        AreaSnapshot snapshot;
        snapshot.number = area->number();
        snapshot.current = area->number() == workspace.currentNumber();
        snapshot.alias = area->alias();
        snapshot.recNo = area->recNo();
        snapshot.recCount = area->recCount();
        snapshot.bof = area->bof();
        snapshot.eof = area->eof();
        // Orders are numbered from 1, so order k is stored at position k-1 of tags.
        for (int order = 1; order <= area->orderCount(); ++order)
            snapshot.tags.emplace_back(area->orderInfo(order)->expression,
                                       area->orderInfo(order)->name);
        // indexOrd counts from 1, so subtracting one gives the controlling tag's position in tags.
        snapshot.controllingTag = area->indexOrd() - 1;
        snapshots.push_back(std::move(snapshot));
    }
    return snapshots;
}

}  // namespace corvane::app
