#include "registers/record_form.h"

#include "data/record_helpers.h"
#include "data/engine/workspace.h"

namespace corvane::registers {
namespace {

QString fieldText(engine::WorkArea& table, const std::string& field) {
    return QString::fromStdString(table.text(field));
}

}  // namespace

QString padded(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString modeWord(Mode mode) {
    switch (mode) {
        case Mode::Incluir: return QStringLiteral("Incluir");
        case Mode::Alterar: return QStringLiteral("Alterar");
        case Mode::Excluir: return QStringLiteral("Excluir");
        case Mode::Consultar: return QStringLiteral("Consultar");
    }
    return {};
}

RecordForm::RecordForm(const RegisterDefinition& definition) : definition_(definition) {
    for (const FormField& f : definition.fields) inputs.push_back({&f, {}, 0, {}});
    clear();
}

void RecordForm::clear() {
    code = padded({}, definition_.codeWidth);
    for (FormSlot& s : inputs) {
        s.text = padded({}, s.field->width);
        s.number = 0;
        s.lookedUp = padded({}, 50);
    }
}

void RecordForm::load(engine::Workspace& ws) {
    engine::WorkArea* table = ws.area(definition_.alias);
    if (!table) return;
    code = padded(fieldText(*table, definition_.codeField), definition_.codeWidth);
    for (FormSlot& s : inputs) {
        if (s.field->kind == FormField::Kind::Number) {
            s.number = table->number(s.field->field);
            continue;
        }
        s.text = padded(fieldText(*table, s.field->field), s.field->width);
        if (s.field->kind == FormField::Kind::GroupCode && !s.text.trimmed().isEmpty()) {
            const std::string code = s.text.toStdString();
            engine::WorkArea* other = ws.area(s.field->lookupAlias);
            if (!other) continue;
            other->setOrder(1);
            other->goTop();
            s.lookedUp = other->seek(code)
                             ? padded(fieldText(*other, s.field->lookupDescriptionField), 50)
                             : padded({}, 50);
        }
    }
}

bool RecordForm::store(engine::WorkArea& table) const {
    bool ok = true;
    for (const FormSlot& s : inputs) {
        if (s.field->kind == FormField::Kind::Number)
            ok = table.put(s.field->field, s.number) && ok;
        else
            ok = table.putText(s.field->field, s.text.toStdString()) && ok;
    }
    return ok;
}

QString RecordForm::description() const {
    for (const FormSlot& s : inputs)
        if (s.field->field == definition_.descriptionField) return s.text.trimmed();
    return {};
}

FormSlot* RecordForm::slotOf(const std::string& field) {
    for (FormSlot& s : inputs)
        if (s.field->field == field) return &s;
    return nullptr;
}

}  // namespace corvane::registers
