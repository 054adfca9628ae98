// The pick dialog of a register (BUSCA_GRI, BUSCA_ITE …): another screen's
// code field asks it for a record, and "Selecionar" puts that record's code
// into the field.
#pragma once

#include "registers/register_definition.h"
#include "ui/fields/template_dialog.h"

namespace corvane::ui {
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::registers {

class OrderSearchPanel;

class PickDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    // The table goes to the start order at its first record, and stays in
    // the order last shown afterwards.
    PickDialog(const RegisterDefinition& definition, ui::VoTget& target, QWidget* parent);

    ui::TBrowseGrid* grid() const { return grid_; }
    OrderSearchPanel* panel() const { return panel_; }
    void select();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const RegisterDefinition& definition_;
    ui::VoTget& target_;
    ui::TBrowseGrid* grid_;
    OrderSearchPanel* panel_;
};

// Shows the register's pick dialog modally over the active window. The
// caller tag names the calling screen ("DadosIte"); nothing depends on it.
void pickRecord(const RegisterDefinition& definition, const QString& callerTag,
                ui::VoTget& target);

}  // namespace corvane::registers
