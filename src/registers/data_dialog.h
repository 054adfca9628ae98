// The data dialog of a register (DADOS_GRI, DADOS_ITE …): one record in a
// mode — add, change, delete or view.
#pragma once

#include "registers/record_form.h"
#include "ui/fields/template_dialog.h"

#include <map>

class QPlainTextEdit;

namespace corvane::ui {
class BitmapButton;
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::registers {

class DataDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    // The list grid (may be null) is repositioned when the dialog closes.
    DataDialog(const RegisterDefinition& definition, Mode mode, ui::TBrowseGrid* grid,
               QWidget* parent);

    RecordForm& form() { return form_; }
    ui::VoTget* codeField() const { return code_; }
    // The input of a table field (a VoTget, or the memo box).
    QWidget* input(const std::string& field) const;
    ui::BitmapButton* actionButton() const { return action_; }
    void save();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addInputs();
    bool lookUpGroup(FormSlot& slot, ui::VoTget& field, ui::VoTget& description, QWidget* next);
    void refreshInputs();

    const RegisterDefinition& definition_;
    Mode mode_;
    ui::TBrowseGrid* grid_;
    RecordForm form_;
    ui::VoTget* code_ = nullptr;
    std::map<std::string, QWidget*> inputs_;
    std::vector<ui::VoTget*> descriptions_;  // of looked-up codes
    ui::BitmapButton* action_ = nullptr;
    bool shownOnce_ = false;
};

// Opens the data dialog modally over the active window.
void DADOS(const RegisterDefinition& definition, Mode mode, ui::TBrowseGrid* grid);

}  // namespace corvane::registers
