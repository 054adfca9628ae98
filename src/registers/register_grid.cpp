/*
 * Builds and places the browse grids of list screens and pick dialogs. makeRegisterGrid puts the
 * table at its start order's first record and then calls makeListGrid. makeListGrid adds one
 * column per GridColumn, and each cell's text is computed from the alias's work area when the grid
 * asks for it. storedColumns makes columns padded to each field's catalogue length, and
 * placeRegisterGrid sizes the grid between a top edge and the button row.
 */
#include "registers/register_grid.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/catalogue.h"
#include "ui/fields/template_dialog.h"
#include "ui/grid/browse_grid.h"
#include "ui/grid/list_style.h"

namespace corvane::registers {

ui::TBrowseGrid* makeListGrid(const std::string& alias, const std::vector<GridColumn>& columns) {
    auto* grid = new ui::TBrowseGrid(station::workspace());
    grid->setAlias(alias);
    ui::applyListStyle(*grid);
    for (const GridColumn& column : columns) {
        ui::TBrowseColumn* c = grid->AddCol();
        c->header = column.header;
        c->dataFont = ui::fonts().OFONTEGETS;
        // The lambda captures the alias and the text function by value and looks up the work area
        // on each call; a missing area gives an empty cell.
        c->data = [alias, text = column.text] {
            engine::WorkArea* table = station::workspace().find(alias);
            return table ? text(*table) : QString();
        };
    }
    return grid;
}

ui::TBrowseGrid* makeRegisterGrid(const RegisterDefinition& d,
                                  const std::vector<GridColumn>& columns) {
    if (engine::WorkArea* table = station::workspace().area(d.alias)) {
        // startOrder counts from 1, so a startOrder of 2 picks orders[1]; at() throws when the
        // index is outside orders.
        table->setOrder(d.orders.at(std::size_t(d.startOrder - 1)).order);
        table->goTop();
    }
    return makeListGrid(d.alias, columns);
}

std::vector<GridColumn> storedColumns(
    const std::string& alias,
    const std::vector<std::pair<const char*, const char*>>& headersAndFields) {
    const data::TableDefinition* table = data::tableByAlias(alias);
    std::vector<GridColumn> columns;
    for (const auto& [header, field] : headersAndFields) {
        int width = 0;
        // The width comes from the catalogue field with this name; an unknown name leaves 0, which
        // means no padding.
        for (const engine::FieldSpec& f : table->fields)
            if (f.name == field) width = f.length;
        columns.push_back({QString::fromUtf8(header), [field = std::string(field), width](
                                                          engine::WorkArea& area) {
                               // The text is padded but never truncated, so a longer text shows
                               // whole.
                               return QString::fromStdString(area.text(field)).leftJustified(width);
                           }});
    }
    return columns;
}

void placeRegisterGrid(ui::TBrowseGrid& grid, ui::TemplateDialog& dialog, const QSize& size,
                       int top) {
    // The grid keeps a 4-unit margin at the sides and below top, and stops 30 units above the
    // bottom: a size of 300×200 with top 40 gives {4, 44, 292, 130}.
    dialog.place(&grid, {4, top + 4, size.width() - 8, size.height() - top - 30});
}

}  // namespace corvane::registers
