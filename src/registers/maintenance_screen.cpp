#include "registers/maintenance_screen.h"

#include "access/permissions.h"
#include "app/fonts.h"
#include "app/station.h"
#include "registers/data_dialog.h"
#include "registers/order_search.h"
#include "registers/register_grid.h"
#include "ui/grid/browse_grid.h"

#include <QApplication>

namespace corvane::registers {

MaintenanceScreen::MaintenanceScreen(const RegisterDefinition& d, QWidget* parent)
    : ui::TemplateDialog(d.listTitle, d.listSize, app::fonts().OFONTEPADRAO, parent),
      definition_(d) {
    const int w = d.listSize.width(), h = d.listSize.height();
    grid_ = addRegisterGrid(d, *this, d.listSize);
    panel_ = new OrderSearchPanel(d, *this, *grid_, w, QStringLiteral("Ordenado por:"),
                                  QStringLiteral("Busca Rápida"));

    struct Button {
        const char* caption;
        const QString& bitmap;
        std::optional<Mode> mode;
    };
    std::vector<Button> buttons = {{"    Novo", ui::BMPNOVO, Mode::Incluir},
                                   {"    Alterar", ui::BMPALTERAR, Mode::Alterar}};
    if (d.hasConsultar) buttons.push_back({"    Consultar", ui::BMPBUSCAR, Mode::Consultar});
    buttons.push_back({"    Excluir", ui::BMPEXCLUIR, Mode::Excluir});
    buttons.push_back({"      Fechar", ui::BMPFECHAR, std::nullopt});
    const int buttonWidth = 66, gap = 6;
    int x = (w - int(buttons.size()) * (buttonWidth + gap) + gap) / 2;
    for (const Button& b : buttons) {
        const std::optional<Mode> mode = b.mode;
        addButton(QString::fromUtf8(b.caption), b.bitmap, {x, h - 22, buttonWidth, 17}, [this, mode] {
            if (mode) {
                act(*mode);
            } else {
                app::workspace().closeAll();
                reject();
            }
        });
        x += buttonWidth + gap;
    }
}

void MaintenanceScreen::act(Mode mode) {
    if (!access::PER_USU(definition_.permissions[modeIndex(mode)], true)) return;
    DADOS(definition_, mode, grid_);
}

void MANUT(const RegisterDefinition& definition) {
    {
        MaintenanceScreen screen(definition, QApplication::activeWindow());
        screen.exec();
    }
    app::workspace().closeAll();
}

}  // namespace corvane::registers
