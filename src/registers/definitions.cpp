#include "registers/definitions.h"

#include "data/engine/work_area.h"
#include "registers/pick_dialog.h"
#include "ui/fields/button_bitmaps.h"
#include "ui/fields/number_picture.h"

namespace corvane::registers {
namespace {

const QString kValuePicture = QStringLiteral("@E 999,999,999.99");

QString fieldText(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

FormField input(FormField::Kind kind, const char* label, const char* field, int width) {
    FormField f;
    f.kind = kind;
    f.label = QString::fromUtf8(label);
    f.field = field;
    f.width = width;
    return f;
}

// Ordered by code (zero-padded to its width) or by description.
std::vector<OrderChoice> codeAndDescription(int codeWidth) {
    return {{QStringLiteral("Código"), 1, QStringLiteral("Código:"), codeWidth, codeWidth, {}, {}},
            {QStringLiteral("Descrição"), 2, QStringLiteral("Descrição:"), 50, 0, {}, {}}};
}

Message descriptionRequired() {
    return {ui::MessageKind::Warning, QStringLiteral("O campo Descrição precisa ser preenchido"),
            QStringLiteral("Erro")};
}

// The three modes every register has, titled "Inclusão de " + name …,
// with the permission codes of Novo, Alterar, Excluir.
std::vector<ModeDescription> addChangeDelete(const QString& name, const QString& deletedLog,
                                             const char* const permissions[3],
                                             const std::string& changedFocus) {
    ModeDescription add{Mode::Incluir,
                        QStringLiteral("    Novo"),
                        ui::BMPNOVO,
                        QString::fromLatin1(permissions[0]),
                        QStringLiteral("Inclusão de ") + name,
                        QStringLiteral("    Gravar"),
                        ui::BMPGRAVAR,
                        QStringLiteral("Inclusão de ") + name + QLatin1Char(':'),
                        {Focus::To::Code, {}},
                        {GridStep::Top, GridStep::Down, GridStep::Up},
                        false};
    ModeDescription change = add;
    change.mode = Mode::Alterar;
    change.listCaption = QStringLiteral("    Alterar");
    change.listBitmap = ui::BMPALTERAR;
    change.permission = QString::fromLatin1(permissions[1]);
    change.title = QStringLiteral("Alteração de ") + name;
    change.logText = QStringLiteral("Alteração de ") + name + QLatin1Char(':');
    change.focus = {Focus::To::Field, changedFocus};
    change.onClose = {GridStep::Down, GridStep::Up};
    ModeDescription remove = change;
    remove.mode = Mode::Excluir;
    remove.listCaption = QStringLiteral("    Excluir");
    remove.listBitmap = ui::BMPEXCLUIR;
    remove.permission = QString::fromLatin1(permissions[2]);
    remove.title = QStringLiteral("Exclusão de ") + name;
    remove.actionCaption = QStringLiteral("    Excluir");
    remove.actionBitmap = ui::BMPEXCLUIR;
    remove.logText = deletedLog;
    remove.focus = {Focus::To::Action, {}};
    return {add, change, remove};
}

// Item groups and client groups differ only in their names and texts.
RegisterDefinition group(const char* alias, const char* what, const char* const permissions[3]) {
    const QString a = QString::fromLatin1(alias);
    const QString name = QString::fromUtf8(what);
    RegisterDefinition d;
    d.alias = alias;
    d.code = {a.toStdString() + "_Codigo", 4, QStringLiteral("Código:"), {}};
    const std::string desc = a.toStdString() + "_Desc";
    d.orders = codeAndDescription(4);
    d.list = {QStringLiteral("Manutenção de ") + name, {}, QStringLiteral("Ordenado por:"),
              QStringLiteral("Busca Rápida")};
    d.pick = {QStringLiteral("Busca de ") + name, {}, QStringLiteral("Ordenado por"),
              QStringLiteral("Busca")};
    d.modes = addChangeDelete(name, QStringLiteral("Exclusão de ") + name + QLatin1Char(':'),
                              permissions, desc);
    d.fields = {input(FormField::Kind::Text, "Descrição:", desc.c_str(), 50)};
    d.save.requiredField = desc;
    d.save.required = descriptionRequired();
    const std::string code = d.code.field;
    d.columns = {
        {QStringLiteral("Código"),
         [code](engine::WorkArea& area) {
             return QLatin1Char(' ') + fieldText(area, code.c_str()) + QLatin1Char(' ');
         }},
        {QStringLiteral("Descrição"),
         [desc](engine::WorkArea& area) {
             return fieldText(area, desc.c_str()).leftJustified(50) + QStringLiteral("   ");
         }},
    };
    return d;
}

RegisterDefinition buildItemGroups() {
    static const char* const permissions[3] = {"1.3.1", "1.3.2", "1.3.3"};
    RegisterDefinition d = group("GRI", "Grupo de Itens", permissions);
    d.list.size = {374, 194};
    d.dataSize = {344, 82};
    d.pick.size = {380, 226};
    d.save.usage = {{"ITE", 3,
                     QStringLiteral("Este Grupo de Itens não pode ser excluido porque está "
                                    "vinculado a um ou mais Itens")}};
    return d;
}

RegisterDefinition buildClientGroups() {
    static const char* const permissions[3] = {"1.1.1", "1.1.2", "1.1.3"};
    RegisterDefinition d = group("GRC", "Grupo de Clientes", permissions);
    d.list.size = {384, 206};
    d.dataSize = {338, 100};
    d.pick.size = {342, 208};
    d.pick.searchTitle = QStringLiteral("Buca Rápida");
    d.save.usage = {{"CLI", 12,
                     QStringLiteral("Este Grupo de Cliente não pode ser excluido porque está "
                                    "vinculado a um ou mais Clientes")}};
    return d;
}

RegisterDefinition buildItems() {
    static const char* const permissions[3] = {"1.4.1", "1.4.2", "1.4.3"};
    RegisterDefinition d;
    d.alias = "ITE";
    d.code = {"ITE_Codigo", 10, QStringLiteral("Código"), {}};
    d.orders = codeAndDescription(10);
    d.list = {QStringLiteral("Manutenção de Itens"), {518, 202}, QStringLiteral("Ordenado por:"),
              QStringLiteral("Busca Rápida")};
    d.pick = {QStringLiteral("Busca de Itens"), {522, 202}, QStringLiteral("Odernado por"),
              QStringLiteral("Busca Rápida")};
    d.dataSize = {426, 162};
    d.modes = addChangeDelete(QStringLiteral("Itens"), QStringLiteral("Exclusão de um Item:"),
                              permissions, "ITE_Desc");
    ModeDescription view = d.modes[2];
    view.mode = Mode::Consultar;
    view.listCaption = QStringLiteral("    Consultar");
    view.listBitmap = ui::BMPBUSCAR;
    view.permission = QStringLiteral("1.4.4");
    view.title = QStringLiteral("Consulta de Itens");
    view.actionCaption = QStringLiteral("     Consultar");
    view.actionBitmap = QString();
    view.logText = QString();
    d.modes.insert(d.modes.begin() + 2, view);  // Novo, Alterar, Consultar, Excluir

    FormField groupCode = input(FormField::Kind::Code, "Grupo", "ITE_CodGRI", 4);
    groupCode.lookup = Lookup{"GRI", "GRI_Desc",
                              QStringLiteral("Grupo de Itens não Cadastrado, tente outro"),
                              [](ui::VoTget& target) { BUSCA_GRI(QStringLiteral("DadosIte"), target); }};
    FormField value = input(FormField::Kind::Number, "Valor", "ITE_Valor", 14);
    value.picture = kValuePicture;
    d.fields = {input(FormField::Kind::Text, "Descrição", "ITE_Desc", 50),
                input(FormField::Kind::Text, "Unidade", "ITE_Unid", 3), groupCode, value,
                input(FormField::Kind::Memo, "Observações", "ITE_Obs", 300)};
    d.save.requiredField = "ITE_Desc";
    d.save.required = descriptionRequired();
    d.save.usage = {{"IOR", 3,
                     QStringLiteral("Esse Ítem não pode ser excluído pois está vinculado a um "
                                    "Orçamento, para poder excluir esse ítem é preciso excluir "
                                    "todos os orçamentos que possuem esse ítem")}};
    d.columns = {
        {QStringLiteral("Código"), [](engine::WorkArea& a) { return fieldText(a, "ITE_Codigo"); }},
        {QStringLiteral("Descrição"),
         [](engine::WorkArea& a) { return fieldText(a, "ITE_Desc").leftJustified(50); }},
        {QStringLiteral("Unid."),
         [](engine::WorkArea& a) { return fieldText(a, "ITE_Unid").leftJustified(3); }},
        {QStringLiteral("Valor"),
         [](engine::WorkArea& a) {
             return ui::formatNumber(a.number("ITE_Valor"), ui::Picture::parse(kValuePicture));
         }},
    };
    return d;
}

}  // namespace

const RegisterDefinition& itemGroups() {
    static const RegisterDefinition d = buildItemGroups();
    return d;
}

const RegisterDefinition& clientGroups() {
    static const RegisterDefinition d = buildClientGroups();
    return d;
}

const RegisterDefinition& items() {
    static const RegisterDefinition d = buildItems();
    return d;
}

void BUSCA_GRI(const QString& callerTag, ui::VoTget& target) {
    pickRecord(itemGroups(), callerTag, target);
}

void BUSCA_GRC(const QString& callerTag, ui::VoTget& target) {
    pickRecord(clientGroups(), callerTag, target);
}

void BUSCA_ITE(const QString& callerTag, ui::VoTget& target) {
    pickRecord(items(), callerTag, target);
}

}  // namespace corvane::registers
