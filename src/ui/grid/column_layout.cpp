/*
 * Picks the columns a grid draws and places them. shownColumns drops the hidden ones, displayOrder
 * keeps the first freeze of those and then goes on from the 1-based horizontal offset, and
 * layoutColumns turns such an order into pixel spans from left to right. maxColumnOffset bounds
 * the offset that displayOrder takes.
 */
#include "ui/grid/column_layout.h"

#include <algorithm>

namespace corvane::ui {

std::vector<int> shownColumns(const ColumnList& columns) {
    std::vector<int> shown;
    for (int i = 0; i < int(columns.size()); ++i)
        if (!columns[std::size_t(i)]->hide) shown.push_back(i);
    return shown;
}

int maxColumnOffset(const ColumnList& columns, int freeze) {
    return std::max(int(shownColumns(columns).size()) - freeze, 1);
}

std::vector<int> displayOrder(const ColumnList& columns, int freeze, int offset) {
    const std::vector<int> shown = shownColumns(columns);
    const int fixed = std::clamp(freeze, 0, int(shown.size()));
    std::vector<int> order(shown.begin(), shown.begin() + fixed);
    // Offset 1 starts right after the fixed columns, and any offset below 1 counts as 1. With
    // shown 0,2,3,5,6, freeze 1 and offset 3, the order is 0 and then shown[3] on, which gives
    // 0,5,6.
    for (int i = fixed + std::max(offset, 1) - 1; i < int(shown.size()); ++i)
        order.push_back(shown[std::size_t(i)]);
    return order;
}

std::vector<ColumnSpan> layoutColumns(const ColumnList& columns, const std::vector<int>& order,
                                      int startX, int rightEdge) {
    std::vector<ColumnSpan> spans;
    int x = startX;
    for (int index : order) {
        // A column is kept when it starts before rightEdge, so the last span may reach past it. A
        // column without a width gets an empty span.
        if (x >= rightEdge) break;
        const int width = columns[std::size_t(index)]->width.value_or(0);
        spans.push_back({index, x, x + width});
        x += width;
    }
    return spans;
}

}  // namespace corvane::ui
