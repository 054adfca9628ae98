// The list screen of a register (MANUT_GRI, MANUT_ITE …): the order box,
// the quick search, the grid and a button per mode, then "Fechar". The
// keyboard meets them in that order, top to bottom; the screen opens with
// the focus on the grid (or the search box where the register says so).
#pragma once

#include "registers/register_definition.h"
#include "ui/fields/template_dialog.h"

namespace corvane::ui {
class TBrowseGrid;
}

namespace corvane::registers {

class OrderSearchPanel;

class MaintenanceScreen : public ui::TemplateDialog {
    Q_OBJECT
public:
    // The table goes to the start order at its first record.
    MaintenanceScreen(const RegisterDefinition& definition, QWidget* parent);

    ui::TBrowseGrid* grid() const { return grid_; }
    OrderSearchPanel* panel() const { return panel_; }
    // Runs a mode's button: asks its permission, then opens the data dialog.
    void act(Mode mode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const RegisterDefinition& definition_;
    OrderSearchPanel* panel_;
    ui::TBrowseGrid* grid_;
};

// Shows the list screen modally over the active window; every open table is
// closed when it ends.
void MANUT(const RegisterDefinition& definition);

}  // namespace corvane::registers
