/*
 * Builds a register's data dialog from its declaration and carries out one mode on the current or
 * a new record. The constructor loads the record into the form unless the mode adds, draws the
 * title and the optional tab pages, runs the declaration's onOpen hook, then lays out inputs and
 * buttons. save passes the form to GRAVA and then either closes or shows the buffers again and
 * reruns the fields' change rules; clear resets the form the same way. The first show proposes a
 * code when adding and places the focus; done steps the list grid before any close.
 */
#include "registers/data_dialog.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "registers/register_save.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace corvane::registers {

// tables_ is declared before form_, so the dialog's tables are open before the form is built and
// loaded; reordering those members would load from tables not yet open. locked_ is true only for
// Excluir and Consultar.
DataDialog::DataDialog(const RegisterDefinition& d, Mode mode, ui::TBrowseGrid* grid,
                       QWidget* parent)
    : ui::TemplateDialog(d.describe(mode).title, d.dataSize, ui::fonts().OFONTEPADRAO, parent),
      definition_(d),
      mode_(mode),
      description_(d.describe(mode)),
      locked_(mode == Mode::Excluir || mode == Mode::Consultar),
      grid_(grid),
      tables_(d.dialogTables),
      form_(d) {
    // Adding modes keep the form's start values; every other mode reads the current record from
    // the workspace.
    if (!adds(mode)) form_.load(station::workspace());
    addTitleLine(d.titleLine.isEmpty() ? description_.title : d.titleLine,
                 ui::fonts().OFONTETITULO);
    if (!d.pages.empty()) {
        const int w = d.dataSize.width(), h = d.dataSize.height();
        // The tabs sit 4 units in from each side, from y 18 down to 26 units above the bottom,
        // clear of the button row at h - 21; for a 508 x 278 data area that is (4, 18, 500, 234).
        pages_ = place(new QTabWidget, {4, 18, w - 8, h - 44});
        for (const Page& page : d.pages) {
            auto* widget = new QWidget;
            pages_->addTab(widget, page.tab);
            auto* title = addLabel(page.title, {0, 3, w - 12, 12}, widget);
            title->setFont(ui::fonts().OFONTETITULO);
            title->setAlignment(Qt::AlignCenter);
        }
        for (const Caption& caption : d.captions)
            addLabel(caption.text, caption.at, pages_->widget(caption.page))
                ->setFont(ui::fonts().OFONTETITULO);
    }
    // onOpen runs after the pages exist but before any input, so input() still returns null inside
    // the hook.
    if (d.onOpen) d.onOpen(*this);
    addInputs();
    addButtons();
}

void DataDialog::addButtons() {
    const int w = definition_.dataSize.width(), h = definition_.dataSize.height();
    const bool withAction = !description_.actionCaption.isEmpty();
    const int count = 1 + (withAction ? 1 : 0) + (description_.clearButton ? 1 : 0);
    const int width = 70, gap = 8;
    // Centres the buttons 70 wide with 8 between: with three buttons on a 508-wide dialog, x =
    // (508 - 234 + 8) / 2 = 141, then 219 and 297.
    int x = (w - count * (width + gap) + gap) / 2;
    const auto next = [&] {
        const QRect at(x, h - 21, width, 17);
        x += width + gap;
        return at;
    };
    if (withAction)
        action_ = addButton(description_.actionCaption, description_.actionBitmap, next(),
                            [this] { save(); });
    if (description_.clearButton)
        clear_ = addButton(QStringLiteral("        Limpar"), ui::BMPLIMPAR, next(),
                           [this] { clear(); });
    // Fechar is always added, left of nothing, after the action and Limpar buttons.
    close_ = addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, next(), [this] { reject(); });
}

DataDialog::OpenedTables::OpenedTables(const std::vector<std::string>& aliases) {
    // Only tables not already open are recorded, so the destructor closes these and leaves the
    // caller's tables open.
    for (const std::string& alias : aliases)
        if (!station::workspace().find(alias)) opened_.push_back(alias);
    if (!opened_.empty()) station::openFiles(opened_);
}

DataDialog::OpenedTables::~OpenedTables() {
    for (const std::string& alias : opened_) station::workspace().closeArea(alias);
}

void DataDialog::goTo(const std::string& field) {
    const FormField* f = definition_.fieldNamed(field);
    if (pages_ && f) pages_->setCurrentIndex(f->page);
    // The code input is not in inputs_, so it is reached through code_; an unknown field gives a
    // null input.
    ui::XSETFOCUS(field == definition_.code.field ? code_ : input(field));
}

void DataDialog::focus(const Focus& target) {
    switch (target.to) {
        case Focus::To::Code:
            if (code_) ui::XSETFOCUS(code_);
            break;
        case Focus::To::Field: goTo(target.field); break;
        // A mode without an action caption has no action button, so the focus falls to Fechar.
        case Focus::To::Action: ui::XSETFOCUS(action_ ? action_ : close_); break;
        case Focus::To::Close: ui::XSETFOCUS(close_); break;
    }
}

void DataDialog::save() {
    // The view mode has an action button too, but it never writes.
    if (mode_ == Mode::Consultar) return;
    // A beforeSave hook that returns false stops the save with nothing written.
    if (definition_.save.beforeSave && !definition_.save.beforeSave(*this)) return;
    const SaveResult result = GRAVA(definition_, mode_, form_);
    if (result.next == SaveResult::Next::Close) {
        // Off the deleted record onto its neighbour before the dialog's own
        // closing moves.
        if (mode_ == Mode::Excluir && grid_) {
            grid_->GoUp();
            grid_->GoDown();
            grid_->Refresh();
        }
        // accept goes through done, so the mode's closing steps run after the moves above.
        accept();
        return;
    }
    // The dialog stays open: the inputs show the buffers as GRAVA left them.
    refreshInputs();
    // Change rules and the return to the first page happen only when a record was written.
    if (result.written) {
        followBuffers();
        if (pages_) pages_->setCurrentIndex(0);
    }
    if (!result.focus.empty()) goTo(result.focus);
    if (grid_) grid_->Refresh();
}

void DataDialog::clear() {
    form_.start();
    refreshInputs();
    followBuffers();
    if (!definition_.clearFocus.empty()) goTo(definition_.clearFocus);
}

void DataDialog::followBuffers() {
    for (const FormField& f : definition_.fields)
        if (f.changed) f.changed(*this, false);
}

void DataDialog::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    // Once, not at every repaint: a code proposed again would wipe what the
    // user had typed meanwhile.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (adds(mode_) && proposeNextCode(definition_, form_)) code_->setText(form_.code);
    followBuffers();
    focus(description_.focus);
}

// Runs for accept and reject alike, so Fechar also steps the grid; for Alterar the steps are Down
// then Up.
void DataDialog::done(int result) {
    if (grid_) {
        for (const GridStep step : description_.onClose) {
            switch (step) {
                case GridStep::Top: grid_->GoTop(); break;
                case GridStep::Up: grid_->GoUp(); break;
                case GridStep::Down: grid_->GoDown(); break;
            }
        }
        grid_->Refresh();
    }
    ui::TemplateDialog::done(result);
}

void DADOS(const RegisterDefinition& definition, Mode mode, ui::TBrowseGrid* grid) {
    // The dialog lives on the stack, so its opened tables close when DADOS returns.
    DataDialog dialog(definition, mode, grid, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace corvane::registers
