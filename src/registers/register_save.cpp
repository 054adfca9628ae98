/*
 * Saves a register's data dialog in its mode. GRAVA checks the required field and the field
 * lengths, keeps the table's order through an OrderKeeper, and then runs add, change or remove.
 * Each returns a SaveResult saying whether the dialog stays or closes, whether the save succeeded
 * and where the focus goes. Additions replace a taken code with the next free one and write
 * through the companions hook when there is one. Changes write only edited fields and ask about
 * clashing edits, and deletions refuse codes used elsewhere. Every success is logged and then runs
 * the register's after-hook.
 */
#include "registers/register_save.h"

#include "station/this_station.h"
#include "data/record_helpers.h"
#include "registers/field_checks.h"
#include "business/registers/record_operations.h"
#include "ui/message_box.h"

namespace corvane::registers {
namespace {

// Puts the table's order back however the save ends.
class OrderKeeper {
public:
    // The order is captured on construction, and the destructor restores it on every return from
    // GRAVA after the keeper is made, early ones included.
    explicit OrderKeeper(engine::WorkArea& table) : table_(table), order_(table.indexOrd()) {}
    ~OrderKeeper() { table_.setOrder(order_); }

private:
    engine::WorkArea& table_;
    int order_;
};

// Registers whose changes are not logged declare no log text.
void log(const RegisterDefinition& d, Mode mode, const QString& code) {
    const QString& text = d.describe(mode).logText;
    // The code is passed to logChange with the mode's log text.
    if (!text.isEmpty()) logChange(station::thisStation(), text, code);
}

QString withoutColon(QString label) {
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label;
}

// Text longer than its field would lose its end in the table: the user
// shortens it first.
bool fitsItsFields(const RecordForm& form) {
    const FormSlot* slot = form.tooLong();
    if (!slot) return true;
    // The label's colon is dropped: a field "Nome:" of width 40 gives "O campo Nome aceita apenas
    // 40 caracteres…".
    ui::warning(QStringLiteral("O campo %1 aceita apenas %2 caracteres; encurte o texto para "
                               "poder gravar.")
                    .arg(withoutColon(slot->field->label), QString::number(slot->field->width)),
                QStringLiteral("Limite de Caracteres !!"));
    return false;
}

bool usedElsewhere(const RegisterDefinition& d, const QString& code) {
    for (const UsageCheck& check : d.save.usage) {
        engine::WorkArea* other = station::workspace().area(check.alias);
        // The first usage table that holds the code stops the check with its own refusal; a usage
        // table that is not open is skipped.
        if (other && exists(*other, check.order, code)) {
            ui::warning(check.refusal, QStringLiteral("Erro"));
            return true;
        }
    }
    return false;
}

SaveResult add(const RegisterDefinition& d, Mode mode, RecordForm& form, engine::WorkArea& table) {
    // The claim object lives until add returns; when its outcome is not Done, nothing is written.
    const NewCodeClaim claim(table);
    if (claim.outcome() != Outcome::Done) {
        say(d.save.cannotSave);
        return {};
    }
    QString code = QString::fromStdString(data::padCode(form.code.toStdString(), d.code.width));
    // A code starting with '*' is never stored; it is replaced just like a taken code.
    if (code.front() == QLatin1Char('*') || data::codeTaken(table, code.toStdString())) {
        // Another station took the proposed code meanwhile (or the typed one
        // does not fit): the next free one, and the user told.
        if (!proposeNextCode(d, form)) return {};
        code = form.code;
        say(d.save.codeTaken, code);
    }
    // The record's own write is wrapped in a lambda so that companions can run it inside its own
    // pass, or not run it at all.
    const auto ownWrite = [&] {
        return appendRecord(table, [&](engine::WorkArea& record) {
            // The short-circuit skips the fields when the code could not be put.
            return record.putText(d.code.field, code.toStdString()) &&
                   form.store(record, RecordForm::Fields::Every);
        });
    };
    const Outcome outcome = d.save.companions
                                ? d.save.companions(station::workspace(), mode, code, ownWrite)
                                : ownWrite();
    if (outcome != Outcome::Done) {
        say(d.save.cannotSave);
        return {};
    }
    log(d, mode, code);
    if (d.save.afterAdd) d.save.afterAdd(station::workspace(), code);
    form.start();
    // After a success the buffers are reset and the next code is proposed, so the dialog stays
    // ready for another addition with the focus on the code.
    proposeNextCode(d, form);
    return {SaveResult::Next::Stay, true, d.code.field};
}

// The one record of a register without codes; made as the table's first
// should it be missing.
Outcome changeOnlyRecord(const RegisterDefinition& d, const Fill& store, RecordForm& form,
                         engine::WorkArea& table) {
    // NotFound means the table has no first record; one is then appended with code "1", padded to
    // the code width.
    const Outcome outcome = changeFirst(table, store);
    if (outcome != Outcome::NotFound) return outcome;
    return appendRecord(table, [&](engine::WorkArea& r) {
        return r.putText(d.code.field, data::padCode("1", d.code.width)) &&
               form.store(r, RecordForm::Fields::Every);
    });
}

SaveResult change(const RegisterDefinition& d, RecordForm& form, engine::WorkArea& table) {
    // Only the fields the user changed are written, so another station's
    // change to the others stays. Where both changed one field the user is
    // asked first, with no lock held while the question waits.
    bool overwrite = false;
    // The loop runs at most twice. clashes is declared anew on each pass, so once overwrite is set
    // it stays empty and the loop ends after the write.
    for (;;) {
        QStringList clashes;
        const Fill store = [&](engine::WorkArea& r) {
            // The clash check runs on the record under its lock. When clashes are found, the fill
            // returns true without writing, so the outcome is Done and the record is left
            // unchanged.
            if (!overwrite) clashes = form.changedOnBothSides(r);
            return !clashes.isEmpty() || form.store(r, RecordForm::Fields::Changed);
        };
        // A record another station still holds after about a second is left
        // alone, and the user told.
        const Outcome outcome = patiently([&] {
            return d.oneRecord ? changeOnlyRecord(d, store, form, table)
                               : changeRecord(table, 1, form.code, store);
        });
        if (outcome != Outcome::Done) {
            say(d.save.cannotSave);
            return {};
        }
        if (clashes.isEmpty()) break;
        // When the user does not confirm, the save ends with the record as the other station left
        // it.
        if (!ui::askNo(QStringLiteral("Enquanto você editava, outra estação alterou: %1.\n"
                                      "Gravar o que você digitou por cima dessa alteração?")
                           .arg(clashes.join(QStringLiteral(", "))),
                       QStringLiteral("Atenção")))
            return {};
        overwrite = true;
    }
    log(d, Mode::Alterar, form.code);
    if (d.save.afterChange) d.save.afterChange(station::workspace(), form.code);
    return {SaveResult::Next::Close, true, {}};
}

SaveResult remove(const RegisterDefinition& d, RecordForm& form, engine::WorkArea& table) {
    if (usedElsewhere(d, form.code)) return {};
    // The deletion is wrapped so that companions can run it within its own pass.
    const auto ownWrite = [&] { return patiently([&] { return deleteRecord(table, 1, form.code); }); };
    const Outcome outcome = d.save.companions ? d.save.companions(station::workspace(), Mode::Excluir,
                                                                  form.code, ownWrite)
                                              : ownWrite();
    if (outcome != Outcome::Done) {
        say(d.save.cannotDelete);
        return {};
    }
    log(d, Mode::Excluir, form.code);
    if (d.save.afterDelete) d.save.afterDelete(station::workspace(), form.code);
    return {SaveResult::Next::Close, true, {}};
}

}  // namespace

// The suffix follows the text directly: codeTaken with code "12" shows "Novo Código:12".
void say(const Message& message, const QString& suffix) {
    ui::showMessage(message.kind, message.text + suffix, message.title);
}

bool proposeNextCode(const RegisterDefinition& d, RecordForm& form) {
    // form.code is left as it was when there is no free code; the result tells the caller which
    // case happened.
    const auto next = nextFreeCode(d.alias, d.code.width, d.code.field);
    if (next) form.code = *next;
    return next.has_value();
}

SaveResult GRAVA(const RegisterDefinition& d, Mode mode, RecordForm& form) {
    engine::WorkArea* table = station::workspace().area(d.alias);
    // Consultar never writes, and neither does a mode whose table is not open.
    if (!table || mode == Mode::Consultar) return {};
    const std::string& required = d.save.requiredField;
    // The required field is checked when adding or changing, not when deleting.
    if ((adds(mode) || mode == Mode::Alterar) && !required.empty() &&
        form.trimmed(required).isEmpty()) {
        say(d.save.required);
        return {SaveResult::Next::Stay, false, required};
    }
    // Deletions skip the length check; otherwise the focus goes to the first field that is too
    // long.
    if (mode != Mode::Excluir && !fitsItsFields(form))
        return {SaveResult::Next::Stay, false, form.tooLong()->field->field};
    // The keeper is made after the checks, before anything moves the table.
    OrderKeeper keeper(*table);
    switch (mode) {
        case Mode::Incluir:
        case Mode::NovoFora: return add(d, mode, form, *table);
        case Mode::Alterar: return change(d, form, *table);
        case Mode::Excluir: return remove(d, form, *table);
        case Mode::Consultar: break;
    }
    return {};
}

}  // namespace corvane::registers
