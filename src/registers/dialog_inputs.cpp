// The inputs of a data dialog, one kind of widget per kind of field, laid
// out on their pages at the declared positions or one per row.
#include "registers/data_dialog.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "registers/field_checks.h"
#include "ui/fields/check_field.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/field_keys.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace corvane::registers {
namespace {

// Row layout: labels at x 8, inputs at x 60, the first row at y 22 on the dialog or 20 on a tab
// page, and 3 units between rows.
constexpr int kLabelX = 8, kInputX = 60, kFirstRow = 22, kFirstPageRow = 20, kRowGap = 3;
constexpr int kPickWidth = 20, kMemoHeight = 40;

QString blanks(int width) { return QString(width, QLatin1Char(' ')); }

}  // namespace

int DataDialog::widthFor(int characters) const {
    return ui::inputWidth(units(), ui::fonts().OFONTEGETS, characters);
}

// Without pages every input goes straight on the dialog and the page number is ignored.
QWidget* DataDialog::container(int page) {
    return pages_ ? pages_->widget(page) : static_cast<QWidget*>(this);
}

// A declared rect with a width is used as given; a declared position without a width gets a width
// from the characters, stopped 4 units short of the page edge; otherwise the input takes the next
// row at x 60, stopped 8 short, and row moves down by height + 3, so row 22 with height 12 becomes
// 37.
QRect DataDialog::inputRect(const FormField& f, int& row, int chars, int height) {
    // Tab pages lose 16 units of width to the tab frame.
    const int pageWidth = definition_.dataSize.width() - (pages_ ? 16 : 0);
    if (!f.at.isNull()) {
        if (f.at.width() > 0) return f.at;
        const int limit = pageWidth - f.at.x() - 4;
        return {f.at.x(), f.at.y(), std::min(widthFor(chars), limit), f.at.height()};
    }
    const int limit = pageWidth - kInputX - 8;
    const QRect at(kInputX, row, std::min(widthFor(chars), limit), height);
    row += height + kRowGap;
    return at;
}

void DataDialog::addCodeField() {
    const CodeField& c = definition_.code;
    // A code declared without a label, as the company's is, gets no input and code_ stays null.
    if (c.label.isEmpty()) return;
    int& row = rows_.front();
    FormField shape;
    shape.at = c.at;
    const QRect at = inputRect(shape, row, c.width);
    // The label runs from x 8 to 2 units before the input.
    addLabel(c.label, {kLabelX, at.y() + 2, at.x() - kLabelX - 2, 10}, container(0));
    code_ = place(new ui::VoTget(&form_.code), at, container(0));
    code_->setFont(ui::fonts().OFONTEGETS);
    // When adding, leaving the code checks it through EXISTECOD against the register's table;
    // other modes show it read-only but legible.
    if (adds(mode_))
        code_->setCheck([this, &c] {
            return EXISTECOD(*code_, definition_.alias, 1, c.width, c.field);
        });
    else
        code_->setDisabledLegible(true);
}

void DataDialog::addInputs() {
    // At least one row counter exists even without pages, so page 0 always has one; a field on an
    // undeclared page makes at() throw.
    const int pageCount = std::max(int(definition_.pages.size()), 1);
    rows_.assign(std::size_t(pageCount), pages_ ? kFirstPageRow : kFirstRow);
    addCodeField();
    for (FormSlot& slot : form_.inputs) {
        const FormField& f = *slot.field;
        QWidget* page = container(f.page);
        int& row = rows_.at(std::size_t(f.page));
        int chars = f.width;
        // "@E 999,999,999.99" gives 17 - 3 = 14 characters.
        if (f.kind == FormField::Kind::Number) chars = int(f.picture.size()) - 3;  // "@E "
        if (f.kind == FormField::Kind::Date) chars = 10;
        if (f.kind == FormField::Kind::Mask) chars = int(f.picture.size());
        // A choice box is 4 characters wider than its longest item, or than the declared width if
        // that is larger.
        if (f.kind == FormField::Kind::Choice)
            for (const ChoiceItem& c : f.choices) chars = std::max(chars, int(c.shown.size()) + 4);
        // A check box draws its own label, which is why it gets no separate label below.
        if (f.kind == FormField::Kind::Check) chars = int(f.label.size()) + 4;
        const int pageWidth = definition_.dataSize.width() - (pages_ ? 16 : 0);
        const bool memo = f.kind == FormField::Kind::Memo;
        // A memo without a position takes the rest of the page width, 40 units high, and the next
        // row moves down 44.
        const QRect at = memo && f.at.isNull()
                             ? QRect(kInputX, row, pageWidth - kInputX - 8, kMemoHeight)
                             : inputRect(f, row, chars);
        if (memo && f.at.isNull()) row += kMemoHeight + 4;
        if (f.kind != FormField::Kind::Check) {
            // Row inputs get the 50 units between x 8 and the input; placed inputs use their
            // declared label width, so EMP_Cid at x 220 with 28 gets its label at x 190.
            const int labelWidth = f.at.isNull() ? kInputX - kLabelX - 2 : f.labelWidth;
            addLabel(f.label, {at.x() - labelWidth - 2, at.y() + 2, labelWidth, 10}, page);
        }
        QWidget* input = addInput(slot, page, at);
        // Keyed by field name for input(), goTo() and setLocked().
        inputs_[f.field] = input;
        hookInput(slot, input);
    }
}

QWidget* DataDialog::addInput(FormSlot& slot, QWidget* page, const QRect& at) {
    const FormField& f = *slot.field;
    const QFont& font = ui::fonts().OFONTEGETS;
    switch (f.kind) {
        case FormField::Kind::Memo: {
            // The lambdas below hold references to the slot and field, so form_.inputs must not
            // grow or move while the dialog lives.
            auto* memo = place(new QPlainTextEdit(slot.text.trimmed()), at, page);
            memo->setFont(font);
            memo->setReadOnly(locked_);
            memo->setTabChangesFocus(true);  // Enter makes lines; Tab leaves
            connect(memo, &QPlainTextEdit::textChanged, this, [&slot, memo] {
                slot.text = memo->toPlainText();
                TESTATAM(slot.field->width, slot.text);
            });
            return memo;
        }
        case FormField::Kind::Choice: {
            QStringList shown;
            for (const ChoiceItem& c : f.choices) shown << c.shown;
            auto* choice = place(new ui::ChoiceBox(&slot.text, shown), at, page);
            choice->setFont(font);
            choice->setEnabled(!locked_);
            if (f.changed)
                connect(choice, &QComboBox::activated, this, [this, &f] { f.changed(*this, true); });
            return choice;
        }
        case FormField::Kind::Check: {
            auto* check = place(new ui::CheckField(f.label, &slot.ticked), at, page);
            check->setEnabled(!locked_);
            if (f.changed)
                connect(check, &QCheckBox::clicked, this, [this, &f] { f.changed(*this, true); });
            return check;
        }
        default: break;
    }
    // Every other kind, Text, Password and Code among them, edits the text buffer.
    ui::VoTget* field = nullptr;
    switch (f.kind) {
        case FormField::Kind::Number: field = new ui::VoTget(&slot.number, f.picture); break;
        case FormField::Kind::Date: field = new ui::VoTget(&slot.date); break;
        case FormField::Kind::Mask: field = new ui::VoTget(&slot.text, f.picture); break;
        default: field = new ui::VoTget(&slot.text);
    }
    place(field, at, page);
    field->setFont(font);
    // In Excluir and Consultar the field is disabled but stays readable.
    field->setDisabledLegible(locked_);
    if (f.kind == FormField::Kind::Password) field->maskAsPassword();
    if (f.lookup) addLookup(slot, *field, page, at);
    return field;
}

void DataDialog::addLookup(FormSlot& slot, ui::VoTget& code, QWidget* page, const QRect& at) {
    const Lookup& lookup = *slot.field->lookup;
    const int pageWidth = definition_.dataSize.width() - (pages_ ? 16 : 0);
    // The description starts 4 units right of the code and ends 4 units before the pick button,
    // which sits 8 units in from the page edge; at width 426 without pages the button is at x 398.
    const int x = at.right() + 1 + 4;
    const int pickX = pageWidth - 8 - kPickWidth;
    auto* description =
        place(new ui::VoTget(&slot.lookedUp), {x, at.y(), pickX - 4 - x, at.height()}, page);
    description->setFont(ui::fonts().OFONTEGETS);
    description->setDisabledLegible(true);
    descriptions_.push_back(description);
    auto* pick = addButton({}, ui::BMPBUSCAR, {pickX, at.y() - 1, kPickWidth, at.height() + 2},
                           [&code, &lookup] {
                               // The focus returns to the code so that leaving it runs the lookup
                               // on the picked code.
                               lookup.pick(code);
                               ui::XSETFOCUS(&code);
                           },
                           page);
    pick->setEnabled(!locked_);
    // Off the Tab round, so that Enter in the code goes on to the next input
    // and what is typed there is not lost on the button; the mouse and F5
    // reach it.
    pick->setFocusPolicy(Qt::NoFocus);
    pickButtons_[slot.field->field] = pick;
    // This check is the code's only one: hookInput skips lookup fields, so it does not replace it.
    code.setCheck([this, &slot, &code] { return lookUp(slot, code); });
    // F5 opens the same pick but leaves the focus where it is.
    ui::onKey(&code, Qt::Key_F5, [&code, &lookup] { lookup.pick(code); });
}

void DataDialog::hookInput(FormSlot& slot, QWidget* input) {
    const FormField& f = *slot.field;
    for (const FieldKey& key : f.keys)
        ui::onKey(input, key.key, [this, action = key.action] { action(*this); });
    // Leave rules run only when the focus moves on forward.
    if (f.leave) ui::onLeavingForward(input, [this, &f] { f.leave(*this); });
    auto* field = qobject_cast<ui::VoTget*>(input);
    // Memos, choice and check boxes, and lookup codes get no check here.
    if (!field || f.lookup) return;
    field->setCheck([this, &slot, field] {
        if (slot.field->kind == FormField::Kind::Text) keepStorable(slot.text, *field);
        if (slot.field->kind == FormField::Kind::Password) keepStorablePassword(slot.text, *field);
        // A field without a validate rule always passes.
        return !slot.field->validate || slot.field->validate(*this);
    });
}

bool DataDialog::lookUp(FormSlot& slot, ui::VoTget& field) {
    const FormField& f = *slot.field;
    // The description is blanked first so that a failed or empty lookup leaves nothing stale on
    // screen.
    slot.lookedUp = blanks(50);
    for (ui::VoTget* d : descriptions_) d->refresh();
    // An empty code is accepted with no description.
    if (slot.text.trimmed().isEmpty()) return true;
    field.setText(QString::fromStdString(data::padCode(slot.text.toStdString(), f.width)));
    engine::WorkArea* other = station::workspace().area(f.lookup->alias);
    // Without the lookup table open the code is accepted unchecked.
    if (!other) return true;
    other->setOrder(1);
    if (!data::seekText(*other, slot.text.toStdString())) {
        ui::warning(f.lookup->notFound, QStringLiteral("Erro !"));
        field.setText(blanks(f.width));
        // Returning false fails the check, with the code blanked to the field width.
        return false;
    }
    // The found description is padded to 50 characters.
    slot.lookedUp = padded(QString::fromStdString(other->text(f.lookup->descriptionField)), 50);
    for (ui::VoTget* d : descriptions_) d->refresh();
    return true;
}

QWidget* DataDialog::input(const std::string& field) const {
    const auto it = inputs_.find(field);
    // Null for a field that has no input.
    return it == inputs_.end() ? nullptr : it->second;
}

ui::BitmapButton* DataDialog::pickButton(const std::string& field) const {
    const auto it = pickButtons_.find(field);
    return it == pickButtons_.end() ? nullptr : it->second;
}

void DataDialog::refreshInputs() {
    if (code_) code_->setText(form_.code);
    for (const FormSlot& slot : form_.inputs) {
        QWidget* w = input(slot.field->field);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            // setPlainText resets the cursor and undo history, so the memo is rewritten only when
            // its text differs.
            if (memo->toPlainText() != slot.text.trimmed()) memo->setPlainText(slot.text.trimmed());
        } else if (auto* field = qobject_cast<ui::VoTget*>(w)) {
            field->refresh();
        } else if (auto* choice = qobject_cast<ui::ChoiceBox*>(w)) {
            choice->refresh();
        } else if (auto* check = qobject_cast<ui::CheckField*>(w)) {
            check->refresh();
        }
    }
    for (ui::VoTget* description : descriptions_) description->refresh();
}

void DataDialog::setLocked(const std::string& field, bool locked) {
    // In Excluir and Consultar a rule cannot unlock a field; an unknown field is ignored.
    locked = locked || locked_;
    QWidget* w = input(field);
    if (auto* text = qobject_cast<ui::VoTget*>(w))
        text->setDisabledLegible(locked);
    else if (w)
        w->setEnabled(!locked);
}

}  // namespace corvane::registers
