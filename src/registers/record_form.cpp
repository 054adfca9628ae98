/*
 * Holds the data dialog's buffers and moves them between the table's current record and the
 * dialog. start() fills start values. load() reads the current record and keeps a copy in loaded_.
 * store() writes back either every field or only those differing from that copy, and
 * changedOnBothSides() compares the typed, loaded and freshly read values to find edits made on
 * both sides. Text buffers stay blank-padded to the field width, and Choice buffers hold the shown
 * text, translated to and from the stored code.
 */
#include "registers/record_form.h"

#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"

namespace corvane::registers {
namespace {

// The width of every looked-up description, whether found or blank.
constexpr int kDescriptionWidth = 50;

QString fieldText(engine::WorkArea& table, const std::string& field) {
    return QString::fromStdString(table.text(field));
}

// A stored code not in the list shows the otherChoice entry; at() throws std::out_of_range when
// otherChoice is outside the choices, an empty list included.
QString shownChoice(const FormField& f, const QString& stored) {
    for (const ChoiceItem& c : f.choices)
        if (c.stored == stored) return c.shown;
    return f.choices.at(std::size_t(f.otherChoice)).shown;
}

// A shown text not in the list stores the otherChoice entry's code.
QString storedChoice(const FormField& f, const QString& shown) {
    for (const ChoiceItem& c : f.choices)
        if (c.shown == shown) return c.stored;
    return f.choices.at(std::size_t(f.otherChoice)).stored;
}

// The slot's value as the table's current record holds it (no look-ups).
void read(engine::WorkArea& table, FormSlot& s) {
    const FormField& f = *s.field;
    switch (f.kind) {
        case FormField::Kind::Number: s.number = table.number(f.field); break;
        case FormField::Kind::Date: {
            const engine::Date d = table.date(f.field);
            // The engine's empty date becomes a null QDate, which store() turns back into an empty
            // engine date.
            s.date = d.isEmpty() ? QDate() : QDate(d.year(), d.month(), d.day());
            break;
        }
        case FormField::Kind::Check: s.ticked = table.logical(f.field); break;
        case FormField::Kind::Choice: s.text = shownChoice(f, fieldText(table, f.field)); break;
        // Text, Memo, Mask, Password and Code buffers are padded as they are read, so that a
        // loaded value compares as the same text as a padded buffer.
        default: s.text = padded(fieldText(table, f.field), f.width);
    }
}

// Only the member that belongs to a's kind is compared, so both slots must refer to the same
// field.
bool sameValue(const FormSlot& a, const FormSlot& b) {
    switch (a.field->kind) {
        case FormField::Kind::Number: return a.number == b.number;
        case FormField::Kind::Date: return a.date == b.date;
        case FormField::Kind::Check: return a.ticked == b.ticked;
        case FormField::Kind::Choice: return a.text == b.text;
        default: {
            // Buffers are blank-padded to the width; what matters is the text.
            const int width = a.field->width;
            // Padding without truncation makes "AB" and "AB  " equal at width 4. Text longer than
            // the width is not cut, so a difference beyond the width still counts.
            return a.text.leftJustified(width) == b.text.leftJustified(width);
        }
    }
}

}  // namespace

QString padded(const QString& text, int width) {
    // At width 4, "ABCDEF" becomes "ABCD" and "AB" becomes "AB  ".
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString lookUpDescription(engine::Workspace& ws, const Lookup& lookup, const QString& code) {
    // A blank code skips the look-up, and so does a work area that is not there; both give blanks.
    engine::WorkArea* other = code.trimmed().isEmpty() ? nullptr : ws.area(lookup.alias);
    if (!other) return padded({}, kDescriptionWidth);
    // The look-up seeks in order 1, the code tag, and leaves the other table in that order at
    // whatever record the seek reached.
    other->setOrder(1);
    other->goTop();
    if (!data::seekText(*other, code.toStdString())) return padded({}, kDescriptionWidth);
    return padded(fieldText(*other, lookup.descriptionField), kDescriptionWidth);
}

RecordForm::RecordForm(const RegisterDefinition& definition) : definition_(definition) {
    // One slot per declared field, in declaration order, each pointing into the definition's field
    // list, which the form holds by reference.
    for (const FormField& f : definition.fields) inputs.push_back({&f, {}, 0, {}, false, {}});
    code = padded({}, definition.code.width);
    start();
}

void RecordForm::start() {
    for (FormSlot& s : inputs) {
        const FormField& f = *s.field;
        s.text = f.kind == FormField::Kind::Choice ? f.choices.at(std::size_t(f.startChoice)).shown
                                                   : padded({}, f.width);
        s.number = 0;
        // Fields flagged today take the current date on every start().
        s.date = f.today ? QDate::currentDate() : QDate();
        s.ticked = false;
        s.lookedUp = padded({}, kDescriptionWidth);
    }
}

void RecordForm::load(engine::Workspace& ws) {
    engine::WorkArea* table = ws.area(definition_.alias);
    // Without the table nothing changes, and loaded_ keeps its previous contents.
    if (!table) return;
    // A one-record register always reads the first record, wherever the table stood.
    if (definition_.oneRecord) table->goTop();
    code = padded(fieldText(*table, definition_.code.field), definition_.code.width);
    for (FormSlot& s : inputs) {
        const FormField& f = *s.field;
        // Buffers of the dialog only keep their values here.
        if (!f.inTable) continue;
        read(*table, s);
        // The description is looked up from the padded text that read() just filled.
        if (f.lookup) s.lookedUp = lookUpDescription(ws, *f.lookup, s.text);
    }
    // This snapshot is the baseline for store(Fields::Changed) and changedOnBothSides().
    loaded_ = inputs;
}

QStringList RecordForm::changedOnBothSides(engine::WorkArea& table) const {
    QStringList labels;
    // For a new record loaded_ is empty, so the loop does not run and no clashes are reported.
    for (std::size_t i = 0; i < loaded_.size() && i < inputs.size(); ++i) {
        const FormSlot& typed = inputs[i];
        if (!typed.field->inTable || sameValue(typed, loaded_[i])) continue;
        // The loaded copy is reused so that read() overwrites only the member for this field's
        // kind.
        FormSlot now = loaded_[i];
        read(table, now);
        // A clash needs the record to have moved away from the loaded value and not to what the
        // user typed: loaded "A" and typed "B" report a clash when the record now holds "C", but
        // not when it holds "B" or "A".
        if (!sameValue(now, loaded_[i]) && !sameValue(now, typed)) {
            QString label = typed.field->label.trimmed();
            // A label "Nome:" is reported as "Nome"; an empty label falls back to the field name.
            if (label.endsWith(QLatin1Char(':'))) label.chop(1);
            labels << (label.isEmpty() ? QString::fromStdString(typed.field->field) : label);
        }
    }
    return labels;
}

bool RecordForm::store(engine::WorkArea& table, Fields which) const {
    bool ok = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const FormSlot& s = inputs[i];
        const FormField& f = *s.field;
        if (!f.inTable) continue;
        // With Changed, slots equal to their loaded copy are skipped; a slot without a loaded copy
        // is always written.
        if (which == Fields::Changed && i < loaded_.size() && sameValue(s, loaded_[i])) continue;
        switch (f.kind) {
            // The put comes before `&& ok`, so every field is still attempted after a failure, and
            // the result is false if any put failed.
            case FormField::Kind::Number: ok = table.put(f.field, s.number) && ok; break;
            case FormField::Kind::Date:
                ok = table.put(f.field, s.date.isNull() ? engine::Date()
                                                        : engine::Date::fromYmd(s.date.year(),
                                                                                s.date.month(),
                                                                                s.date.day())) &&
                     ok;
                break;
            case FormField::Kind::Check: ok = table.put(f.field, s.ticked) && ok; break;
            case FormField::Kind::Choice:
                // The shown text is translated back to its stored code before writing.
                ok = table.putText(f.field, storedChoice(f, s.text).toStdString()) && ok;
                break;
            // Text is written as held, padded to the width; text longer than the width is caught
            // by tooLong() before a save.
            default: ok = table.putText(f.field, s.text.toStdString()) && ok;
        }
    }
    return ok;
}

const FormSlot* RecordForm::tooLong() const {
    for (const FormSlot& s : inputs) {
        const FormField::Kind kind = s.field->kind;
        // Only Text, Memo, Password and Mask buffers are checked.
        const bool text = kind == FormField::Kind::Text || kind == FormField::Kind::Memo ||
                          kind == FormField::Kind::Password || kind == FormField::Kind::Mask;
        // Whether the text is too long is decided by data::lengthWarning from the field width and
        // the text.
        if (text && s.field->inTable &&
            data::lengthWarning(s.field->width, s.text.toStdString()))
            return &s;
    }
    return nullptr;
}

FormSlot* RecordForm::slotOf(const std::string& field) {
    // The first slot with that table field name wins.
    for (FormSlot& s : inputs)
        if (s.field->field == field) return &s;
    return nullptr;
}

QString RecordForm::trimmed(const std::string& field) {
    const FormSlot* s = slotOf(field);
    // An unknown field gives an empty string, which GRAVA treats as a blank required field.
    return s ? s->text.trimmed() : QString();
}

}  // namespace corvane::registers
