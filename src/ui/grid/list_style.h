// The settings every list screen gives its grid.
#pragma once

namespace corvane::ui {

class TBrowseGrid;

// Light grey one-pixel dividers between rows and columns, rows striped by
// their key position, the selected row black on white while another control
// has the focus.
void applyListStyle(TBrowseGrid& grid);

}  // namespace corvane::ui
