/*
 * Builds a register's pick dialog over its table and copies the current record's code into a
 * caller's field. The constructor makes the grid first, which puts the table at its start order's
 * first record. It then builds the order and search panel above the grid, places the grid under
 * the panel and adds the two buttons. Both the Selecionar button and a double-click on a grid row
 * run select(). showEvent sends the focus to the panel's search box each time the dialog is shown.
 */
#include "registers/pick_dialog.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "registers/order_search.h"
#include "registers/register_grid.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"

#include <QApplication>

namespace corvane::registers {

PickDialog::PickDialog(const RegisterDefinition& d, ui::VoTget& target, QWidget* parent)
    : ui::TemplateDialog(d.pick.title, d.pick.size, ui::fonts().OFONTEPADRAO, parent),
      definition_(d),
      target_(target),
      grid_(makeRegisterGrid(d, d.pickColumns.empty() ? d.columns : d.pickColumns)) {
    const int w = d.pick.size.width(), h = d.pick.size.height();
    // The panel has to exist before the grid is placed, because the grid's top edge is taken from
    // panel_->bottom().
    panel_ = new OrderSearchPanel(d, *this, *grid_, d.pick,
                                  d.pickOrders.empty() ? d.orders : d.pickOrders, d.pickSearches,
                                  d.startPickSearch);
    placeRegisterGrid(*grid_, *this, d.pick.size, panel_->bottom());
    // The buttons sit either side of the centre: with a width of 300, Selecionar starts at 66 and
    // Fechar at 154, each 80 wide and 22 units above the bottom edge.
    addButton(d.selectCaption, ui::BMPGRAVAR, {w / 2 - 84, h - 22, 80, 17}, [this] { select(); });
    addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {w / 2 + 4, h - 22, 80, 17},
              [this] { reject(); });
    connect(grid_, &ui::TBrowseGrid::rowDoubleClicked, this, &PickDialog::select);
}

void PickDialog::select() {
    // The code is read from whatever record the table is on. At end of file the target is left
    // untouched, but the dialog is still accepted.
    engine::WorkArea* table = station::workspace().area(definition_.alias);
    if (table && !table->eof())
        target_.setText(QString::fromStdString(table->text(definition_.code.field)));
    accept();
}

void PickDialog::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    // The focus is set after the base class has handled the show event.
    ui::XSETFOCUS(panel_->searchBox());
}

void pickRecord(const RegisterDefinition& definition, const QString&, ui::VoTget& target) {
    PickDialog dialog(definition, target, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace corvane::registers
