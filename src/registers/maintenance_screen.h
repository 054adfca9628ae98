// The list screen of a register (MANUT_GRI, MANUT_ITE …): the grid, the
// order choice, the quick search and the action buttons.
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
    // The table goes to order 2 at its first record.
    MaintenanceScreen(const RegisterDefinition& definition, QWidget* parent);

    ui::TBrowseGrid* grid() const { return grid_; }
    OrderSearchPanel* panel() const { return panel_; }
    // Runs an action button: asks the permission, then opens the data dialog.
    void act(Mode mode);

private:
    const RegisterDefinition& definition_;
    ui::TBrowseGrid* grid_;
    OrderSearchPanel* panel_;
};

// Shows the list screen modally over the active window; every open table is
// closed when it ends.
void MANUT(const RegisterDefinition& definition);

}  // namespace corvane::registers
