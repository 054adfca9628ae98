#include "registers/definitions.h"

#include "data/engine/work_area.h"
#include "registers/pick_dialog.h"
#include "ui/fields/number_picture.h"

namespace corvane::registers {
namespace {

const QString kValuePicture = QStringLiteral("@E 999,999,999.99");

FormField input(FormField::Kind kind, const char* label, const char* field, int width,
                const QString& picture = {}) {
    FormField f;
    f.kind = kind;
    f.label = QString::fromUtf8(label);
    f.field = field;
    f.width = width;
    f.picture = picture;
    return f;
}

QString fieldText(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

// Item groups and client groups differ only in their names and texts.
RegisterDefinition group(const char* alias, const char* what, QSize list, QSize data, QSize pick) {
    const QString a = QString::fromLatin1(alias);
    RegisterDefinition d;
    d.alias = alias;
    d.codeField = a.toStdString() + "_Codigo";
    d.descriptionField = a.toStdString() + "_Desc";
    d.codeWidth = 4;
    d.listSize = list;
    d.dataSize = data;
    d.pickSize = pick;
    const QString name = QString::fromUtf8(what);
    d.listTitle = QStringLiteral("Manutenção de ") + name;
    d.pickTitle = QStringLiteral("Busca de ") + name;
    d.titles[0] = QStringLiteral("Inclusão de ") + name;
    d.titles[1] = QStringLiteral("Alteração de ") + name;
    d.titles[2] = QStringLiteral("Exclusão de ") + name;
    d.logTexts[0] = QStringLiteral("Inclusão de ") + name + QLatin1Char(':');
    d.logTexts[1] = QStringLiteral("Alteração de ") + name + QLatin1Char(':');
    d.logTexts[2] = QStringLiteral("Exclusão de ") + name + QLatin1Char(':');
    d.fields.push_back(
        input(FormField::Kind::Text, "Descrição:", d.descriptionField.c_str(), 50));
    const std::string code = d.codeField, desc = d.descriptionField;
    d.columns = {
        {QStringLiteral("Código"),
         [code](engine::WorkArea& area) {
             return QLatin1Char(' ') + fieldText(area, code.c_str()) + QLatin1Char(' ');
         }},
        {QStringLiteral("Descrição"),
         [desc](engine::WorkArea& area) {
             return QString::fromStdString(area.text(desc)).leftJustified(50) +
                    QStringLiteral("   ");
         }},
    };
    return d;
}

RegisterDefinition buildItemGroups() {
    RegisterDefinition d =
        group("GRI", "Grupo de Itens", {374, 194}, {344, 82}, {380, 226});
    d.permissions[0] = "1.3.1";
    d.permissions[1] = "1.3.2";
    d.permissions[2] = "1.3.3";
    d.usage = {{"ITE", 3,
                QStringLiteral("Este Grupo de Itens não pode ser excluido porque está vinculado a "
                               "um ou mais Itens")}};
    return d;
}

RegisterDefinition buildClientGroups() {
    RegisterDefinition d =
        group("GRC", "Grupo de Clientes", {384, 206}, {338, 100}, {342, 208});
    d.pickSearchTitle = QStringLiteral("Buca Rápida");
    d.permissions[0] = "1.1.1";
    d.permissions[1] = "1.1.2";
    d.permissions[2] = "1.1.3";
    d.usage = {{"CLI", 12,
                QStringLiteral("Este Grupo de Cliente não pode ser excluido porque está vinculado "
                               "a um ou mais Clientes")}};
    return d;
}

RegisterDefinition buildItems() {
    RegisterDefinition d;
    d.alias = "ITE";
    d.codeField = "ITE_Codigo";
    d.descriptionField = "ITE_Desc";
    d.codeWidth = 10;
    d.listSize = {518, 202};
    d.dataSize = {426, 162};
    d.pickSize = {522, 202};
    d.hasConsultar = true;
    d.listTitle = QStringLiteral("Manutenção de Itens");
    d.pickTitle = QStringLiteral("Busca de Itens");
    d.pickOrderTitle = QStringLiteral("Odernado por");
    d.pickSearchTitle = QStringLiteral("Busca Rápida");
    d.titles[0] = QStringLiteral("Inclusão de Itens");
    d.titles[1] = QStringLiteral("Alteração de Itens");
    d.titles[2] = QStringLiteral("Exclusão de Itens");
    d.titles[3] = QStringLiteral("Consulta de Itens");
    d.permissions[0] = "1.4.1";
    d.permissions[1] = "1.4.2";
    d.permissions[2] = "1.4.3";
    d.permissions[3] = "1.4.4";
    d.logTexts[0] = QStringLiteral("Inclusão de Itens:");
    d.logTexts[1] = QStringLiteral("Alteração de Itens:");
    d.logTexts[2] = QStringLiteral("Exclusão de um Item:");

    const FormField description = input(FormField::Kind::Text, "Descrição", "ITE_Desc", 50);
    const FormField unit = input(FormField::Kind::Text, "Unidade", "ITE_Unid", 3);
    FormField groupCode = input(FormField::Kind::GroupCode, "Grupo", "ITE_CodGRI", 4);
    groupCode.lookupAlias = "GRI";
    groupCode.lookupDescriptionField = "GRI_Desc";
    groupCode.notFoundMessage = QStringLiteral("Grupo de Itens não Cadastrado, tente outro");
    groupCode.pick = [](ui::VoTget& target) {
        BUSCA(itemGroups(), QStringLiteral("DadosIte"), target);
    };
    const FormField value = input(FormField::Kind::Number, "Valor", "ITE_Valor", 14, kValuePicture);
    const FormField remarks = input(FormField::Kind::Memo, "Observações", "ITE_Obs", 300);
    d.fields = {description, unit, groupCode, value, remarks};

    d.usage = {{"IOR", 3,
                QStringLiteral("Esse Ítem não pode ser excluído pois está vinculado a um Orçamento, "
                               "para poder excluir esse ítem é preciso excluir todos os "
                               "orçamentos que possuem esse ítem")}};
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

}  // namespace corvane::registers
