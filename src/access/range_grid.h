// The grid of the permission and log screens: the records of one range of a
// table, in the list screens' style.
#pragma once

#include "registers/register_definition.h"

#include <vector>

namespace corvane::ui {
class TBrowseGrid;
}

namespace corvane::access {

struct RangeColumn {
    registers::GridColumn column;
    int characters;  // of the field font the column is wide enough for
};

// Not yet placed in its dialog.
ui::TBrowseGrid* makeRangeGrid(const std::string& alias, const std::vector<RangeColumn>& columns);

// After the range changed: the grid from its first row and leftmost column,
// and usable only when the range has a row.
void showRange(ui::TBrowseGrid& grid);

}  // namespace corvane::access
