// Which columns a grid shows, in which order and where: the columns fixed at
// the left, then the shown columns from the horizontal offset on.
#pragma once

#include "ui/grid/browse_column.h"

#include <memory>
#include <vector>

namespace corvane::ui {

using ColumnList = std::vector<std::unique_ptr<TBrowseColumn>>;

// A column on screen; right is one past its last pixel.
struct ColumnSpan {
    int column;  // index in the column list
    int left;
    int right;
};

// Indexes of the columns that are not hidden.
std::vector<int> shownColumns(const ColumnList& columns);

// The highest horizontal offset (1-based): scrolling stops with only the last
// column after the fixed ones in view.
int maxColumnOffset(const ColumnList& columns, int freeze);

// The fixed columns, then the shown columns from offset on.
std::vector<int> displayOrder(const ColumnList& columns, int freeze, int offset);

// Pixel spans of the columns in that order from startX, up to the first one
// that starts at or past the right edge.
std::vector<ColumnSpan> layoutColumns(const ColumnList& columns, const std::vector<int>& order,
                                      int startX, int rightEdge);

}  // namespace corvane::ui
