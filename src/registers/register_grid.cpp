#include "registers/register_grid.h"

#include "app/fonts.h"
#include "app/station.h"
#include "ui/fields/template_dialog.h"
#include "ui/grid/browse_grid.h"
#include "ui/grid/list_style.h"

namespace corvane::registers {

ui::TBrowseGrid* addRegisterGrid(const RegisterDefinition& d, ui::TemplateDialog& dialog,
                                 const QSize& size) {
    if (engine::WorkArea* table = app::workspace().area(d.alias)) {
        table->setOrder(2);
        table->goTop();
    }
    auto* grid = dialog.place(new ui::TBrowseGrid(app::workspace()),
                              {4, 36, size.width() - 8, size.height() - 62});
    grid->setAlias(d.alias);
    ui::applyListStyle(*grid);
    for (const GridColumn& column : d.columns) {
        ui::TBrowseColumn* c = grid->AddCol();
        c->header = column.header;
        c->dataFont = app::fonts().OFONTEGETS;
        c->data = [&d, &column] {
            engine::WorkArea* table = app::workspace().find(d.alias);
            return table ? column.text(*table) : QString();
        };
    }
    return grid;
}

}  // namespace corvane::registers
