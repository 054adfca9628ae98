#include "registers/register_save.h"

#include "registers/field_checks.h"
#include "access/activity_log.h"
#include "app/station.h"
#include "data/record_helpers.h"
#include "ui/message_box.h"

namespace corvane::registers {
namespace {

const QString kCannotSave = QStringLiteral("Não Consegui Gravar, tente novamente");
const QString kCannotDelete = QStringLiteral("Não Consegui Excluir, tente novamente");

void plain(const QString& text, const QString& title) {
    ui::showMessage(ui::MessageKind::Plain, text, title);
}

// GERA_LOG itself writes only while both the log and the login are on.
void log(const QString& prefix, const QString& code) { access::GERA_LOG(prefix + code); }

// Puts the table's order back however the save ends.
class OrderKeeper {
public:
    explicit OrderKeeper(engine::WorkArea& table) : table_(table), order_(table.indexOrd()) {}
    ~OrderKeeper() { table_.setOrder(order_); }

private:
    engine::WorkArea& table_;
    int order_;
};

bool usedElsewhere(const RegisterDefinition& d, const std::string& code) {
    for (const UsageCheck& check : d.usage) {
        engine::WorkArea* other = app::workspace().area(check.alias);
        if (!other) continue;
        other->setOrder(check.order);
        if (other->seek(code)) {
            ui::warning(check.refusal, QStringLiteral("Erro"));
            return true;
        }
    }
    return false;
}

SaveResult add(const RegisterDefinition& d, RecordForm& form, engine::WorkArea& table) {
    // Once the highest code of the width is used, no more records are added:
    // a code typed into the gaps would only postpone the same dead end.
    if (!data::nextCode(table, d.codeField, d.codeWidth)) {
        proposeNextCode(d, form);
        return {};
    }
    std::string code = data::padCode(form.code.toStdString(), d.codeWidth);
    if (code.front() == '*' || data::codeTaken(table, code)) {
        // Another station took the proposed code meanwhile.
        if (!proposeNextCode(d, form)) return {};
        code = form.code.toStdString();
        plain(QStringLiteral("Novo Código:") + form.code, QStringLiteral("Aviso !"));
    }
    if (!table.append()) {
        plain(kCannotSave, QStringLiteral("Erro !"));
        return {};
    }
    table.put(d.codeField, code);
    form.store(table);
    table.commit();
    table.unlock();
    log(d.logTexts[0], QString::fromStdString(code));
    form.clear();
    proposeNextCode(d, form);
    return {SaveResult::Next::Stay, true, d.codeField};
}

SaveResult change(const RegisterDefinition& d, RecordForm& form, engine::WorkArea& table) {
    table.setOrder(1);
    const std::string code = form.code.toStdString();
    // A record another station holds is left alone, and the user told.
    if (!table.seek(code) || !table.rlock()) {
        plain(kCannotSave, QStringLiteral("Erro !"));
        return {};
    }
    form.store(table);
    table.commit();
    table.unlock();
    log(d.logTexts[1], form.code);
    return {SaveResult::Next::Close, true, {}};
}

SaveResult remove(const RegisterDefinition& d, RecordForm& form, engine::WorkArea& table) {
    const std::string code = form.code.toStdString();
    if (usedElsewhere(d, code)) return {};
    table.setOrder(1);
    if (!table.seek(code) || !table.rlock()) {
        plain(kCannotDelete, QStringLiteral("Erro !"));
        return {};
    }
    table.deleteRecord();
    table.commit();
    table.unlock();
    log(d.logTexts[2], form.code);
    return {SaveResult::Next::Close, true, {}};
}

}  // namespace

bool proposeNextCode(const RegisterDefinition& d, RecordForm& form) {
    const auto next = nextFreeCode(d.alias, d.codeWidth, d.codeField);
    form.code = next.value_or(padded({}, d.codeWidth));
    return next.has_value();
}

SaveResult GRAVA(const RegisterDefinition& d, Mode mode, RecordForm& form) {
    engine::WorkArea* table = app::workspace().area(d.alias);
    if (!table || mode == Mode::Consultar) return {};
    if ((mode == Mode::Incluir || mode == Mode::Alterar) && form.description().isEmpty()) {
        ui::warning(QStringLiteral("O campo Descrição precisa ser preenchido"),
                    QStringLiteral("Erro"));
        return {SaveResult::Next::Stay, false, d.descriptionField};
    }
    OrderKeeper keeper(*table);
    switch (mode) {
        case Mode::Incluir: return add(d, form, *table);
        case Mode::Alterar: return change(d, form, *table);
        case Mode::Excluir: return remove(d, form, *table);
        case Mode::Consultar: break;
    }
    return {};
}

}  // namespace corvane::registers
