/*
 * Builds a list grid over a table alias, with columns sized by character counts rather than by
 * data, and redraws such a grid after its range changes.
 */
#include "access/range_grid.h"

#include "ui/fonts.h"
#include "registers/register_grid.h"
#include "ui/grid/browse_grid.h"

#include <QFontMetrics>

namespace corvane::access {

ui::TBrowseGrid* makeRangeGrid(const std::string& alias, const std::vector<RangeColumn>& columns) {
    std::vector<registers::GridColumn> shown;
    for (const RangeColumn& c : columns) shown.push_back(c.column);
    ui::TBrowseGrid* grid = registers::makeListGrid(alias, shown);
    // A range that starts empty gives no record to size the columns from.
    const QFontMetrics metrics(ui::fonts().OFONTEGETS);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The width is the larger of that many "M"s and the header, plus 8 pixels. For example, a
        // one-character column headed "Tem Permissão ?" takes the header's width.
        const QString widest(columns[i].characters, QLatin1Char('M'));
        grid->columns()[i]->width = std::max(metrics.horizontalAdvance(widest),
                                             metrics.horizontalAdvance(columns[i].column.header)) +
                                    8;
    }
    return grid;
}

void showRange(ui::TBrowseGrid& grid) {
    grid.Refresh(true);
    const bool rows = grid.KeyCount() > 0;
    grid.setEnabled(rows);
    if (!rows) return;
    grid.GoTop();
    grid.GoLeftMost();
}

}  // namespace corvane::access
