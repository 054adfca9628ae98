#include "registers/users.h"

#include "business/access/permission_catalogue.h"
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "registers/data_dialog.h"
#include "registers/declaring.h"
#include "registers/pick_dialog.h"
#include "ui/fields/button_bitmaps.h"

namespace corvane::registers {
namespace {

// The repeated password lives in the dialog only.
const std::string kRepeated = "USU_Senha2";
constexpr int kPasswordWidth = 10;

QString blanks(int width) { return QString(width, QLatin1Char(' ')); }

// Whether a user other than the one in the dialog (anyone, when adding)
// has the whole text in that field, found through the order on it. The
// table is left on its record and order: the list stands on it.
bool someoneElseHas(engine::WorkArea& usu, int order, const FormSlot& slot, const QString& own) {
    const int width = slot.field->width;
    const std::string& field = slot.field->field;
    const QString wanted = padded(QString::fromStdString(data::asStored(slot.text.toStdString())),
                                  width);
    const int rememberedOrder = usu.indexOrd();
    const std::uint32_t rememberedRecord = usu.recNo();
    usu.setOrder(order);
    bool found = false;
    if (data::seekWhole(usu, slot.text.toStdString(), std::size_t(width)))
        for (; !found && !usu.eof() &&
               padded(QString::fromStdString(usu.text(field)), width) == wanted;
             usu.skip())
            found = QString::fromStdString(usu.text("USU_Codigo")) != own;
    usu.setOrder(rememberedOrder);
    usu.goTo(rememberedRecord);
    return found;
}

// CHECANOMEUSU and CHECALOGINUSU: a name (when adding) or a login (whenever
// it is typed) that is already someone else's is asked about; "No" empties
// the field for another try. The field is always let go.
bool askAboutDuplicate(DataDialog& dialog, const std::string& field, int order,
                       bool onlyWhenAdding, const char* question) {
    if (onlyWhenAdding && !adds(dialog.mode())) return true;
    engine::WorkArea* usu = station::workspace().area("USU");
    FormSlot& slot = *dialog.form().slotOf(field);
    if (!usu || slot.text.trimmed().isEmpty()) return true;
    const QString own = adds(dialog.mode()) ? QString() : dialog.form().code;
    if (someoneElseHas(*usu, order, slot, own) &&
        !ui::askNo(QString::fromUtf8(question), QStringLiteral("Confirmação"))) {
        slot.text = blanks(slot.field->width);
        dialog.refreshInputs();
        dialog.goTo(field);
    }
    return true;
}

// CHECAUSUSENHAS / CHECAGRAVAUSUSENHAS: a repeated password that is given
// must be the password, as the table keeps both; a blank one is not
// compared.
bool passwordsAgree(DataDialog& dialog) {
    RecordForm& form = dialog.form();
    FormSlot& again = *form.slotOf(kRepeated);
    const auto stored = [](const QString& text) {
        return padded(QString::fromStdString(data::asStored(text.toStdString())), kPasswordWidth);
    };
    if (again.text.trimmed().isEmpty() || stored(again.text) == stored(form.slotOf("USU_Senha")->text))
        return true;
    ui::warning(QStringLiteral("As Senhas não conferem digite novamente a senha de confirmação"),
                QStringLiteral("Erro"));
    again.text = blanks(kPasswordWidth);
    dialog.refreshInputs();
    dialog.goTo(kRepeated);
    return false;
}

// A user without a login or a password would be let in by anybody who
// leaves both blank. The name is the save's own check and comes first, so
// these follow it, in the order of the fields.
bool loginAndPasswordGiven(DataDialog& dialog) {
    RecordForm& form = dialog.form();
    if (dialog.mode() == Mode::Excluir || form.trimmed("USU_Nome").isEmpty()) return true;
    for (const auto& [field, label] : {std::pair{"USU_Login", "Login"}, {"USU_Senha", "Senha"}}) {
        if (!form.trimmed(field).isEmpty()) continue;
        ui::warning(QStringLiteral("O campo %1 precisa ser preenchido").arg(QLatin1String(label)),
                    QStringLiteral("Erro"));
        dialog.goTo(field);
        return false;
    }
    return true;
}

// A new user's permission rows: every code of the catalogue, in its order,
// granted.
std::vector<Fill> catalogueRows(const QString& user) {
    std::vector<Fill> rows;
    for (const access::PermissionCode& p : access::permissionCatalogue())
        rows.push_back([code = user.toStdString(), &p](engine::WorkArea& per) {
            return per.putText("PER_CodUSU", code) && per.putText("PER_CodMOD", p.code) &&
                   per.putText("PER_Desc", p.description) && per.putText("PER_Ativo", "S");
        });
    return rows;
}

// The user and the user's permission rows come and go together: a new user
// is written only once all the rows are in, and a user who cannot be
// removed keeps every row.
Outcome withPermissionRows(engine::Workspace& ws, Mode mode, const QString& code,
                           const std::function<Outcome()>& ownWrite) {
    engine::WorkArea* per = ws.area("PER");
    if (!per) return Outcome::Failed;
    return replaceRows(*per, 1, code, adds(mode) ? catalogueRows(code) : std::vector<Fill>{},
                       ownWrite);
}

RegisterDefinition build() {
    RegisterDefinition d;
    d.alias = "USU";
    d.code = {"USU_Codigo", 4, QStringLiteral("Código"), {}};
    d.orders = {{QStringLiteral("Código"), 1, QStringLiteral("Código:"), 4, 4, {}, {}},
                {QStringLiteral("Nome"), 2, QStringLiteral("Nome:"), 50, 0, {}, {}},
                {QStringLiteral("Login"), 3, QStringLiteral("Login:"), 10, 0, {}, {}}};
    d.list = {QStringLiteral("Manutenção de Usuários"), {410, 210}, QStringLiteral("Ordenado por"),
              QStringLiteral("Busca Rápida")};
    d.pick = {QStringLiteral("Busca de Usuários"), {448, 220}, QStringLiteral("Ordenado por"),
              QStringLiteral("Busca Rápida")};
    d.selectCaption = QStringLiteral("       &Selecionar");
    d.listFocusOnSearch = true;

    static const char* const noPermission[3] = {"", "", ""};
    d.modes = addChangeDelete(QStringLiteral("Usuários"), QStringLiteral("Exclusão de Usuário:"),
                              noPermission, "USU_Nome");
    d.modes[0].logText = QStringLiteral("Novo Usuário:");
    d.modes[1].logText = QStringLiteral("Alteração de Usuário:");
    d.modes[0].clearButton = d.modes[1].clearButton = true;
    d.modes[2].focus = {Focus::To::Close, {}};

    d.dataSize = {446, 116};
    FormField name = input(FormField::Kind::Text, "Nome", "USU_Nome", 50);
    name.validate = [](DataDialog& dialog) {
        return askAboutDuplicate(dialog, "USU_Nome", 2, true,
                                 "Já Existe um Usuário com esse Nome, deseja cadastrar outro com "
                                 "a mesmo Nome ?");
    };
    FormField login = input(FormField::Kind::Text, "Login", "USU_Login", 10);
    login.validate = [](DataDialog& dialog) {
        return askAboutDuplicate(dialog, "USU_Login", 3, false,
                                 "Já Existe um Usuário com esse Login, deseja cadastrar outro com "
                                 "a mesmo Login ?");
    };
    FormField again = input(FormField::Kind::Password, "Repita a Senha", kRepeated.c_str(),
                            kPasswordWidth);
    again.inTable = false;
    again.validate = [](DataDialog& dialog) {
        passwordsAgree(dialog);
        return true;
    };
    // Beside the login, so that the six inputs fit the dialog's height.
    FormField active = input(FormField::Kind::Choice, "Ativo/Inativo", "USU_AI", 1);
    active.choices = {{QStringLiteral("Ativo"), QStringLiteral("A")},
                      {QStringLiteral("Inativo"), QStringLiteral("I")}};
    active.otherChoice = 1;
    active.at = {300, 52, 70, 12};
    d.fields = {name, login,
                input(FormField::Kind::Password, "Senha", "USU_Senha", kPasswordWidth), again,
                active};
    d.clearFocus = "USU_Nome";
    d.onOpen = [](DataDialog& dialog) {
        RecordForm& form = dialog.form();
        form.slotOf(kRepeated)->text = form.slotOf("USU_Senha")->text;
    };

    d.save.requiredField = "USU_Nome";
    d.save.required = {ui::MessageKind::Warning,
                       QStringLiteral("O campo Nome precisa ser preenchido"),
                       QStringLiteral("Erro")};
    d.save.codeTaken = {ui::MessageKind::Information, QStringLiteral("Novo Código:"),
                        QStringLiteral("Aviso")};
    d.save.cannotSave.kind = ui::MessageKind::Warning;
    d.save.cannotDelete.kind = ui::MessageKind::Warning;
    d.save.beforeSave = [](DataDialog& dialog) {
        return passwordsAgree(dialog) && loginAndPasswordGiven(dialog);
    };
    d.save.companions = withPermissionRows;

    // The password is never shown.
    d.columns = {
        {QStringLiteral("Código"), [](engine::WorkArea& a) { return fieldText(a, "USU_Codigo"); }},
        {QStringLiteral("Nome"),
         [](engine::WorkArea& a) { return fieldText(a, "USU_Nome").leftJustified(50); }},
        {QStringLiteral("Login"),
         [](engine::WorkArea& a) { return fieldText(a, "USU_Login").leftJustified(10); }},
        {QStringLiteral("Ativo/Inativo"),
         [](engine::WorkArea& a) {
             return QString::fromStdString(data::RETORNAAI(a.text("USU_AI")));
         }},
    };
    return d;
}

}  // namespace

const RegisterDefinition& users() {
    static const RegisterDefinition d = build();
    return d;
}

void BUSCA_USU(const QString& callerTag, ui::VoTget& target) {
    pickRecord(users(), callerTag, target);
}

}  // namespace corvane::registers
