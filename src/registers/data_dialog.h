// The data dialog of a register (DADOS_GRI, DADOS_ITE …): one record in a
// mode — add, change, delete, view, or add from another screen. Its fields,
// pages, buttons and texts come from the register's declaration; the
// register's own rules reach it through the hooks of the declaration, which
// are given the dialog and may use everything public here.
#pragma once

#include "registers/record_form.h"
#include "ui/fields/template_dialog.h"

#include <map>

class QTabWidget;

namespace corvane::ui {
class BitmapButton;
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::registers {

class DataDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    // The list grid (null when there is none, as from another screen) is
    // moved when the dialog closes, as the mode says.
    DataDialog(const RegisterDefinition& definition, Mode mode, ui::TBrowseGrid* grid,
               QWidget* parent);

    const RegisterDefinition& definition() const { return definition_; }
    Mode mode() const { return mode_; }
    RecordForm& form() { return form_; }
    // Null for a register whose code is not shown.
    ui::VoTget* codeField() const { return code_; }
    // The input of a field (VoTget, memo box, drop-down list or check box).
    QWidget* input(const std::string& field) const;
    // The pick button beside a Code field.
    ui::BitmapButton* pickButton(const std::string& field) const;
    ui::BitmapButton* actionButton() const { return action_; }
    ui::BitmapButton* clearButton() const { return clear_; }
    ui::BitmapButton* closeButton() const { return close_; }
    // Null without pages.
    QTabWidget* pages() const { return pages_; }

    // Shows every buffer again after a rule changed them.
    void refreshInputs();
    // Brings the field's page forward and gives it the focus (after the
    // current event).
    void goTo(const std::string& field);
    // A field made read-only (true) or editable again by a rule; it keeps
    // its normal colours. In a mode that edits nothing it stays read-only.
    void setLocked(const std::string& field, bool locked);

    // The action button: carries out the mode.
    void save();
    // "Limpar": every buffer but the code back to its start value.
    void clear();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The declaration's dialog tables that were not open, open for the
    // dialog's run.
    class OpenedTables {
    public:
        explicit OpenedTables(const std::vector<std::string>& aliases);
        ~OpenedTables();

    private:
        std::vector<std::string> opened_;
    };

    QWidget* container(int page);
    QRect inputRect(const FormField& f, int& row, int chars, int height = 12);
    void addCodeField();
    void addInputs();
    QWidget* addInput(FormSlot& slot, QWidget* page, const QRect& at);
    void addLookup(FormSlot& slot, ui::VoTget& code, QWidget* page, const QRect& at);
    void hookInput(FormSlot& slot, QWidget* input);
    bool lookUp(FormSlot& slot, ui::VoTget& field);
    void addButtons();
    void focus(const Focus& target);
    // Runs the fields' change rules for buffers shown afresh.
    void followBuffers();
    // Dialog units wide enough for so many characters of the field font.
    int widthFor(int characters) const;

    const RegisterDefinition& definition_;
    Mode mode_;
    const ModeDescription& description_;
    bool locked_;  // Excluir, Consultar: nothing can be edited
    ui::TBrowseGrid* grid_;
    OpenedTables tables_;
    RecordForm form_;
    QTabWidget* pages_ = nullptr;
    std::vector<int> rows_;  // per page: the next row of the one-column layout
    ui::VoTget* code_ = nullptr;
    std::map<std::string, QWidget*> inputs_;
    std::map<std::string, ui::BitmapButton*> pickButtons_;
    std::vector<ui::VoTget*> descriptions_;  // of looked-up codes
    ui::BitmapButton* action_ = nullptr;
    ui::BitmapButton* clear_ = nullptr;
    ui::BitmapButton* close_ = nullptr;
    bool shownOnce_ = false;
};

// Opens the data dialog modally over the active window.
void DADOS(const RegisterDefinition& definition, Mode mode, ui::TBrowseGrid* grid);

}  // namespace corvane::registers
