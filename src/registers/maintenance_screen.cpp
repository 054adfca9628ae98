/*
 * The list screen of a register, built from a RegisterDefinition. An OrderSearchPanel runs across
 * the top and the register grid is placed below the panel's bottom. A centred row of buttons
 * follows, one for each mode with a list caption plus Fechar. Mode buttons go through act, which
 * checks permission before DADOS opens the data dialog on the grid. MANUT runs the screen modally
 * and then closes every workspace table.
 */
#include "registers/maintenance_screen.h"

#include "ui/permission_question.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "registers/data_dialog.h"
#include "registers/order_search.h"
#include "registers/register_grid.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"

#include <QApplication>

namespace corvane::registers {

MaintenanceScreen::MaintenanceScreen(const RegisterDefinition& d, QWidget* parent)
    : ui::TemplateDialog(d.list.title, d.list.size, ui::fonts().OFONTEPADRAO, parent),
      definition_(d),
      grid_(makeRegisterGrid(d, d.columns)) {
    const int w = d.list.size.width(), h = d.list.size.height();
    panel_ = new OrderSearchPanel(d, *this, *grid_, d.list, d.orders, {}, 0);
    placeRegisterGrid(*grid_, *this, d.list.size, panel_->bottom());

    // Buttons are 66 units wide with 6 between, and the count starts at 1 for Fechar. With two
    // captioned modes and w = 400, x = (400 − 3·72 + 6) / 2 = 95 centres the row.
    const int buttonWidth = 66, gap = 6;
    int buttons = 1;
    for (const ModeDescription& m : d.modes) buttons += m.listCaption.isEmpty() ? 0 : 1;
    int x = (w - buttons * (buttonWidth + gap) + gap) / 2;
    const auto add = [&](const QString& caption, const QString& bitmap, std::function<void()> action) {
        addButton(caption, bitmap, {x, h - 22, buttonWidth, 17}, std::move(action));
        x += buttonWidth + gap;
    };
    for (const ModeDescription& m : d.modes) {
        if (m.listCaption.isEmpty()) continue;
        add(m.listCaption, m.listBitmap, [this, mode = m.mode] { act(mode); });
    }
    add(QStringLiteral("      Fechar"), ui::BMPFECHAR, [this] {
        // Fechar closes every table before rejecting; MANUT closes them again after exec returns,
        // whichever way the screen ended.
        station::workspace().closeAll();
        reject();
    });
}

void MaintenanceScreen::act(Mode mode) {
    const QString& permission = definition_.describe(mode).permission;
    // An empty permission leaves the mode open to everyone; a refusal from PER_USU ends the action
    // without opening the data dialog.
    if (!permission.isEmpty() && !ui::PER_USU(station::thisStation(), permission, true)) return;
    DADOS(definition_, mode, grid_);
}

void MaintenanceScreen::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    ui::XSETFOCUS(definition_.listFocusOnSearch ? static_cast<QWidget*>(panel_->searchBox())
                                                : grid_);
}

void MANUT(const RegisterDefinition& definition) {
    {
        MaintenanceScreen screen(definition, QApplication::activeWindow());
        screen.exec();
    }
    station::workspace().closeAll();
}

}  // namespace corvane::registers
