/*
 * Field checks that register screens call on their fields. They propose and test record codes
 * against a table the station workspace opens by alias, soft-seek a grid to a key, and replace
 * characters the tables cannot store. They also warn on length and date ranges and fill client
 * names from the CLI table. Most checks rewrite the bound text and its field together, warn
 * through ui::warning, and return false only when the input is refused. A table that is not open
 * lets EXISTECOD pass, while the client look-ups refuse.
 */
#include "registers/field_checks.h"

#include "station/this_station.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

namespace corvane::registers {
namespace {

// Blank text of a field's width, used to clear a client code (6) and the name fields (50).
QString blanks(int width) { return QString(width, QLatin1Char(' ')); }

// Both client look-ups share this; tradeNameField is null when only the name is shown. An empty or
// all-blank code clears the names and is accepted, so a client field may be left unfilled.
bool lookUpClient(QString& code, ui::VoTget& codeField, ui::VoTget& nameField,
                  ui::VoTget* tradeNameField) {
    const auto show = [&](const QString& name, const QString& tradeName) {
        nameField.setText(name);
        if (tradeNameField) tradeNameField->setText(tradeName);
    };
    if (code.trimmed().isEmpty()) {
        show(blanks(50), blanks(50));
        return true;
    }
    // The padded code is written back to both the string and its field before the seek, so the
    // field shows exactly what was sought.
    code = QString::fromStdString(data::padCode(code.toStdString(), 6));
    codeField.setText(code);
    engine::WorkArea* clients = station::workspace().area("CLI");
    if (!clients) return false;
    // The CLI table is searched in its order 1, and that order is left set afterwards, unlike
    // EXISTECOD, which restores the table's order.
    clients->setOrder(1);
    if (!data::seekText(*clients, code.toStdString())) {
        ui::warning(QStringLiteral("Cliente não Cadastrado, tente outro"), QStringLiteral("Erro !"));
        // An unknown code blanks the code and both names and puts the focus back in the code
        // field, so the user must type another or leave it empty.
        code = blanks(6);
        codeField.setText(code);
        show(blanks(50), blanks(50));
        codeField.setFocus();
        return false;
    }
    show(QString::fromStdString(clients->text("CLI_Nome")),
         QString::fromStdString(clients->text("CLI_Fanta")));
    return true;
}

void keepAsStored(QString& text, ui::VoTget& field) {
    // refresh() is used instead of setText, so text must be the string the field is bound to, as
    // state_.text is for the search box in OrderSearchPanel.
    text = QString::fromStdString(data::asStored(text.toStdString()));
    field.refresh();
}

}  // namespace

std::optional<QString> nextFreeCode(const std::string& alias, int width,
                                    const std::string& codeField) {
    // A table that is not open gives nullopt without a message; only a full code range is reported
    // to the user.
    engine::WorkArea* table = station::workspace().area(alias);
    if (!table) return std::nullopt;
    const auto next = data::nextCode(*table, codeField, width);
    if (!next) {
        ui::warning(QStringLiteral("Não há mais códigos livres neste cadastro: todos os códigos "
                                   "de %1 dígitos já foram usados.")
                        .arg(width),
                    QStringLiteral("Erro"));
        return std::nullopt;
    }
    return QString::fromStdString(*next);
}

bool BUSCA_PROXCOD(const std::string& alias, int width, ui::VoTget& field,
                   const std::string& codeField) {
    // With no code left the field keeps what it holds.
    if (const std::optional<QString> next = nextFreeCode(alias, width, codeField))
        field.setText(*next);
    // The focus moves to the field even when no code could be proposed.
    field.setFocus();
    return true;
}

bool EXISTECOD(ui::VoTget& field, const std::string& alias, int order, int width,
               const std::string& codeField) {
    // The typed code is padded and written back first, so even an accepted code leaves the field
    // padded to width.
    const std::string code = data::padCode(field.text().toStdString(), width);
    field.setText(QString::fromStdString(code));
    engine::WorkArea* table = station::workspace().area(alias);
    if (!table) return true;
    // The seek runs in the given order, and the previous order is put back before any message or
    // proposal, so the caller's order survives the check.
    const int remembered = table->indexOrd();
    table->setOrder(order);
    const bool taken = data::seekText(*table, code);
    table->setOrder(remembered);
    if (!taken) return true;
    ui::warning(QStringLiteral("Código já Cadastrado, tente outro"), QStringLiteral("Erro !"));
    // The taken code is replaced by the next free one and the field keeps the focus, so the user
    // lands on a usable proposal.
    BUSCA_PROXCOD(alias, width, field, codeField);
    return false;
}

void BUSCA(const std::string& alias, int order, const QString& key, ui::TBrowseGrid& grid) {
    engine::WorkArea* table = station::workspace().area(alias);
    if (!table) return;
    // The seek and the rows the grid shows after it, read as one batch.
    const engine::ReadBatch batch(table);
    table->setOrder(order);
    // The third argument asks for a soft seek, so a key with no exact match stops on the next
    // record in that order.
    data::seekText(*table, key.toStdString(), true);
    // The end-of-file state is taken right after the seek and before the grid is refreshed.
    const bool pastTheEnd = table->eof();
    grid.Refresh();
    // A key sorting after every record leaves the table past the end, and GoUp followed by GoDown
    // settles the grid on its last row.
    if (pastTheEnd) {
        grid.GoUp();
        grid.GoDown();
    }
}

bool keepStorable(QString& text, ui::VoTget& field) {
    // data::unstorable returns the characters that would be lost; an empty result leaves the text
    // and field untouched.
    const std::u32string lost = data::unstorable(text.toStdString());
    if (lost.empty()) return true;
    ui::warning(QStringLiteral("O texto contém caracteres que as tabelas não guardam (%1); eles "
                               "foram trocados por \"?\".")
                    .arg(QString::fromUcs4(lost.data(), qsizetype(lost.size()))),
                QStringLiteral("Aviso"));
    keepAsStored(text, field);
    return true;
}

bool keepStorablePassword(QString& text, ui::VoTget& field) {
    // The offending characters are only tested for here and never shown in the message.
    if (data::unstorable(text.toStdString()).empty()) return true;
    ui::warning(QStringLiteral("A Senha contém um caractere que as tabelas não guardam. Ela será "
                               "aceita no Login digitada da mesma forma."),
                QStringLiteral("Aviso"));
    keepAsStored(text, field);
    return true;
}

void TESTATAM(int maximum, const QString& text) {
    // data::lengthWarning decides both whether to warn and the wording; nothing is returned, so
    // this never blocks the field.
    if (const auto warning = data::lengthWarning(maximum, text.toStdString()))
        ui::warning(QString::fromStdString(*warning), QStringLiteral("Limite de Caracteres !!"));
}

bool CHECADATAFINAL(const QDate& start, QDate& end, ui::VoTget& endField) {
    // A null QDate becomes an empty engine::Date, so how a blank start or end date is judged is
    // whatever data::dateRangeValid does with an empty date.
    const auto toDate = [](const QDate& d) {
        return d.isNull() ? engine::Date() : engine::Date::fromYmd(d.year(), d.month(), d.day());
    };
    if (data::dateRangeValid(toDate(start), toDate(end))) return true;
    ui::warning(QStringLiteral("A Data Final deve ser igual ou maior que a Data Inicial"),
                QStringLiteral("Erro"));
    // The end date is cleared through the bound QDate and the field refreshed to show it, then
    // XSETFOCUS returns the user to that field.
    end = QDate();
    endField.refresh();
    ui::XSETFOCUS(&endField);
    return false;
}

bool PEGA_NOMECLI(QString& code, ui::VoTget& codeField, ui::VoTget& nameField) {
    return lookUpClient(code, codeField, nameField, nullptr);
}

bool PEGA_NOMEFANTACLI(QString& code, ui::VoTget& codeField, ui::VoTget& nameField,
                       ui::VoTget& tradeNameField) {
    return lookUpClient(code, codeField, nameField, &tradeNameField);
}

}  // namespace corvane::registers
