/*
 * Writes the list look into the grid's own settings in place. The row colour is a function the
 * grid calls, and it asks the grid for its current key position at each call.
 */
#include "ui/grid/list_style.h"

#include "ui/grid/browse_grid.h"

namespace corvane::ui {

void applyListStyle(TBrowseGrid& grid) {
    GridSettings& s = grid.settings();
    s.rowDividerStyle = 4;
    s.colDividerStyle = 4;
    s.hScroll = true;
    s.colorStd = [&grid] { return stripeColours(grid.keyNo()); };
    s.colorSel = {Qt::black, colorFromRgbValue(16777215)};
}

}  // namespace corvane::ui
