#include "registers/data_dialog.h"

#include "app/fonts.h"
#include "app/station.h"
#include "data/record_helpers.h"
#include "registers/field_checks.h"
#include "registers/register_save.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace corvane::registers {
namespace {

constexpr int kLabelX = 8, kInputX = 60, kFirstRow = 22, kRowStep = 15;

// Dialog units for a field of so many characters of the field font.
int widthFor(int characters, int limit) { return std::min(characters * 4 + 8, limit); }

}  // namespace

DataDialog::DataDialog(const RegisterDefinition& d, Mode mode, ui::TBrowseGrid* grid,
                       QWidget* parent)
    : ui::TemplateDialog(d.titles[modeIndex(mode)], d.dataSize, app::fonts().OFONTEPADRAO,
                         parent),
      definition_(d),
      mode_(mode),
      grid_(grid),
      form_(d) {
    if (mode != Mode::Incluir) form_.load(app::workspace());
    addTitleLine(d.titles[modeIndex(mode)], app::fonts().OFONTETITULO);
    addInputs();

    const int w = d.dataSize.width(), h = d.dataSize.height();
    const bool deleting = mode == Mode::Excluir;
    const QString caption = mode == Mode::Consultar ? QStringLiteral("     Consultar")
                            : deleting              ? QStringLiteral("    Excluir")
                                                    : QStringLiteral("    Gravar");
    const QString bitmap = mode == Mode::Consultar ? QString()
                           : deleting              ? ui::BMPEXCLUIR
                                                   : ui::BMPGRAVAR;
    action_ = addButton(caption, bitmap, {w / 2 - 74, h - 21, 70, 17}, [this] { save(); });
    addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {w / 2 + 4, h - 21, 70, 17},
              [this] { reject(); });
}

void DataDialog::addInputs() {
    const int limit = definition_.dataSize.width() - kInputX - 8;
    const bool locked = mode_ == Mode::Excluir || mode_ == Mode::Consultar;
    addLabel(QStringLiteral("Código:"), {kLabelX, kFirstRow + 2, 50, 10});
    code_ = place(new ui::VoTget(&form_.code),
                  {kInputX, kFirstRow, widthFor(definition_.codeWidth, limit), 12});
    code_->setFont(app::fonts().OFONTEGETS);
    if (mode_ == Mode::Incluir)
        code_->setCheck([this] {
            return EXISTECOD(*code_, definition_.alias, 1, definition_.codeWidth,
                             definition_.codeField);
        });
    else
        code_->setDisabledLegible(true);

    int y = kFirstRow + kRowStep;
    for (FormSlot& slot : form_.inputs) {
        const FormField& f = *slot.field;
        QString label = f.label;
        if (!label.endsWith(QLatin1Char(':'))) label += QLatin1Char(':');
        addLabel(label, {kLabelX, y + 2, 50, 10});
        if (f.kind == FormField::Kind::Memo) {
            auto* memo = place(new QPlainTextEdit(slot.text.trimmed()), {kInputX, y, limit, 40});
            memo->setFont(app::fonts().OFONTEGETS);
            memo->setReadOnly(locked);
            memo->setTabChangesFocus(true);  // Enter makes lines; Tab leaves
            connect(memo, &QPlainTextEdit::textChanged, this, [&slot, memo, &f] {
                slot.text = memo->toPlainText();
                TESTATAM(f.width, slot.text);
            });
            inputs_[f.field] = memo;
            y += 44;
            continue;
        }
        ui::VoTget* input =
            f.kind == FormField::Kind::Number
                ? new ui::VoTget(&slot.number, f.picture)
                : new ui::VoTget(&slot.text);
        const int chars = f.kind == FormField::Kind::Number ? f.picture.size() - 3 : f.width;
        place(input, {kInputX, y, widthFor(chars, limit), 12});
        input->setFont(app::fonts().OFONTEGETS);
        input->setDisabledLegible(locked);
        inputs_[f.field] = input;
        if (f.kind == FormField::Kind::GroupCode) {
            const int x = kInputX + widthFor(f.width, limit) + 4;
            auto* description = place(new ui::VoTget(&slot.lookedUp), {x, y, limit - x + kInputX - 24, 12});
            description->setFont(app::fonts().OFONTEGETS);
            description->setDisabledLegible(true);
            descriptions_.push_back(description);
            auto* pick = addButton({}, ui::BMPBUSCAR, {kInputX + limit - 20, y - 1, 20, 14},
                                   [input, &f] {
                                       if (f.pick) f.pick(*input);
                                       ui::XSETFOCUS(input);
                                   });
            pick->setEnabled(!locked);
            input->setCheck([this, &slot, input, description, pick] {
                return lookUpGroup(slot, *input, *description, pick);
            });
            if (f.pick) input->setPickAction([input, &f] { f.pick(*input); });
        }
        y += kRowStep;
    }
}

QWidget* DataDialog::input(const std::string& field) const {
    const auto it = inputs_.find(field);
    return it == inputs_.end() ? nullptr : it->second;
}

bool DataDialog::lookUpGroup(FormSlot& slot, ui::VoTget& field, ui::VoTget& description,
                             QWidget* next) {
    slot.lookedUp = QString(50, QLatin1Char(' '));
    description.refresh();
    if (slot.text.trimmed().isEmpty()) return true;
    const FormField& f = *slot.field;
    const std::string code = data::padCode(slot.text.toStdString(), f.width);
    field.setText(QString::fromStdString(code));
    engine::WorkArea* other = app::workspace().area(f.lookupAlias);
    if (!other) return true;
    other->setOrder(1);
    if (!other->seek(code)) {
        ui::warning(f.notFoundMessage, QStringLiteral("Erro !"));
        field.setText(QString(f.width, QLatin1Char(' ')));
        return false;
    }
    slot.lookedUp = padded(QString::fromStdString(other->text(f.lookupDescriptionField)), 50);
    description.refresh();
    ui::XSETFOCUS(next);
    return true;
}

void DataDialog::refreshInputs() {
    code_->setText(form_.code);
    for (const FormSlot& slot : form_.inputs) {
        QWidget* w = input(slot.field->field);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (memo->toPlainText() != slot.text.trimmed()) memo->setPlainText(slot.text.trimmed());
        } else if (auto* field = qobject_cast<ui::VoTget*>(w)) {
            field->refresh();
        }
    }
    for (ui::VoTget* description : descriptions_) description->refresh();
}

void DataDialog::save() {
    if (mode_ == Mode::Consultar) return;
    const SaveResult result = GRAVA(definition_, mode_, form_);
    if (result.next == SaveResult::Next::Close) {
        accept();
        return;
    }
    refreshInputs();
    if (!result.focus.empty()) {
        QWidget* target = result.focus == definition_.codeField ? code_ : input(result.focus);
        ui::XSETFOCUS(target);
    }
    if (grid_) grid_->Refresh();
}

void DataDialog::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    switch (mode_) {
        case Mode::Incluir:
            proposeNextCode(definition_, form_);
            code_->setText(form_.code);
            ui::XSETFOCUS(code_);
            break;
        case Mode::Alterar: ui::XSETFOCUS(input(definition_.descriptionField)); break;
        case Mode::Excluir:
        case Mode::Consultar: ui::XSETFOCUS(action_); break;
    }
}

void DataDialog::done(int result) {
    // However the dialog closes, the list grid is put back on its rows: on
    // the top after additions, on the same record otherwise.
    if (grid_) {
        if (mode_ == Mode::Incluir) grid_->GoTop();
        grid_->GoDown();
        grid_->GoUp();
        grid_->Refresh();
    }
    ui::TemplateDialog::done(result);
}

void DADOS(const RegisterDefinition& definition, Mode mode, ui::TBrowseGrid* grid) {
    DataDialog dialog(definition, mode, grid, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace corvane::registers
