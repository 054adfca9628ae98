/*
 * Declares the item group, client group and item registers and the pick dialogs over them. group
 * builds both group registers from one GroupTraits, so they share layout, modes, checks and
 * columns and differ only in names, sizes, permissions and usage check. buildItems adds a view
 * mode, a group code looked up in GRI and a value field with a picture. addChangeDelete derives
 * the Novo, Alterar and Excluir modes one from another. Each accessor builds its definition once
 * in a function-local static and returns a reference to it, which the BUSCA_ functions pass to
 * pickRecord.
 */
#include "registers/definitions.h"

#include "business/access/permission_codes.h"
#include "data/engine/work_area.h"
#include "registers/declaring.h"
#include "registers/pick_dialog.h"
#include "ui/fields/button_bitmaps.h"
#include "business/pictures/number_picture.h"

namespace corvane::registers {

namespace permission = access::permission;

QString fieldText(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

FormField input(FormField::Kind kind, const char* label, const char* field, int width) {
    return formField(kind, label, field, width);
}

namespace {

// The "@E " prefix is not counted in the input's width: dialog_inputs takes 17 - 3 = 14 characters
// from this picture, the width given to ITE_Valor.
const QString kValuePicture = QStringLiteral("@E 999,999,999.99");

// Ordered by code (zero-padded to its width) or by description.
std::vector<OrderChoice> codeAndDescription(int codeWidth) {
    // The code order is numbered 1; lookUp in dialog_inputs sets order 1 on a looked-up table
    // before seeking a code, so that order has to stay first.
    return {{QStringLiteral("Código"), 1, QStringLiteral("Código:"), codeWidth, codeWidth, {}, {}},
            {QStringLiteral("Descrição"), 2, QStringLiteral("Descrição:"), 50, 0, {}, {}}};
}

Message descriptionRequired() {
    return {ui::MessageKind::Warning, QStringLiteral("O campo Descrição precisa ser preenchido"),
            QStringLiteral("Erro")};
}

ModeDescription like(const ModeDescription& base, Mode mode, const char* button,
                     const QString& bitmap, const char* permission, const QString& title,
                     const QString& logText) {
    return modeLike(base, mode, button, bitmap, permission, title, logText);
}

}  // namespace

std::vector<ModeDescription> addChangeDelete(const QString& name, const QString& deletedLog,
                                             const char* const permissions[3],
                                             const std::string& changedFocus) {
    // The add mode is set up first because change is derived from it and remove from change, so
    // the caption, bitmap, focus and closing steps set here are the base that modeLike starts
    // from.
    ModeDescription add;
    add.actionCaption = QStringLiteral("    Gravar");
    add.actionBitmap = ui::BMPGRAVAR;
    add.focus = {Focus::To::Code, {}};
    // After an add the grid goes to the top, one down and back up, ending on the first record
    // before done refreshes it.
    add.onClose = {GridStep::Top, GridStep::Down, GridStep::Up};
    add = like(add, Mode::Incluir, "    Novo", ui::BMPNOVO, permissions[0],
               QStringLiteral("Inclusão de ") + name,
               QStringLiteral("Inclusão de ") + name + QLatin1Char(':'));
    ModeDescription change = like(add, Mode::Alterar, "    Alterar", ui::BMPALTERAR,
                                  permissions[1], QStringLiteral("Alteração de ") + name,
                                  QStringLiteral("Alteração de ") + name + QLatin1Char(':'));
    // changedFocus is the field the change dialog opens on, such as the description field.
    change.focus = {Focus::To::Field, changedFocus};
    change.onClose = {GridStep::Down, GridStep::Up};
    // remove keeps change's closing steps, Down then Up, while its caption, bitmap and focus are
    // replaced below.
    ModeDescription remove = like(change, Mode::Excluir, "    Excluir", ui::BMPEXCLUIR,
                                  permissions[2], QStringLiteral("Exclusão de ") + name, deletedLog);
    remove.actionCaption = QStringLiteral("    Excluir");
    remove.actionBitmap = ui::BMPEXCLUIR;
    // In Excluir nothing is editable, so the dialog opens on the Excluir button.
    remove.focus = {Focus::To::Action, {}};
    return {add, change, remove};
}

namespace {

// Where item groups and client groups differ: names, texts and sizes.
struct GroupTraits {
    // Table alias, also the prefix of the field names such as GRI_Codigo and GRI_Desc.
    const char* alias;
    const char* name;
    // Permission codes of Novo, Alterar and Excluir, in the order addChangeDelete reads them.
    const char* permissions[3];
    // Sizes of the list screen, the data dialog and the pick dialog, in that order.
    QSize list, data, pick;
    const char* pickSearchTitle;
    // Linked records that block deletion, with the message shown when they do.
    UsageCheck usage;
};

RegisterDefinition group(const GroupTraits& t) {
    const QString a = QString::fromLatin1(t.alias);
    const QString name = QString::fromUtf8(t.name);
    RegisterDefinition d;
    d.alias = t.alias;
    // For alias GRI this gives the code field GRI_Codigo, four characters wide.
    d.code = {a.toStdString() + "_Codigo", 4, QStringLiteral("Código:"), {}};
    const std::string desc = a.toStdString() + "_Desc";
    d.orders = codeAndDescription(4);
    d.list = {QStringLiteral("Manutenção de ") + name, t.list, QStringLiteral("Ordenado por:"),
              QStringLiteral("Busca Rápida")};
    d.pick = {QStringLiteral("Busca de ") + name, t.pick, QStringLiteral("Ordenado por"),
              QString::fromUtf8(t.pickSearchTitle)};
    d.dataSize = t.data;
    // Passing desc as the focus field makes the change dialog open on the description.
    d.modes = addChangeDelete(name, QStringLiteral("Exclusão de ") + name + QLatin1Char(':'),
                              t.permissions, desc);
    d.fields = {input(FormField::Kind::Text, "Descrição:", desc.c_str(), 50)};
    d.save.requiredField = desc;
    d.save.required = descriptionRequired();
    d.save.usage = {t.usage};
    // The lambdas capture copies of the names, since desc is local and d is returned by value.
    const std::string code = d.code.field;
    d.columns = {
        {QStringLiteral("Código"),
         [code](engine::WorkArea& area) {
             // The code column pads one blank on each side of the code.
             return QLatin1Char(' ') + fieldText(area, code.c_str()) + QLatin1Char(' ');
         }},
        {QStringLiteral("Descrição"),
         [desc](engine::WorkArea& area) {
             // leftJustified pads to 50 without cutting, so a longer description widens its row.
             return fieldText(area, desc.c_str()).leftJustified(50) + QStringLiteral("   ");
         }},
    };
    return d;
}

const GroupTraits kItemGroups{
    "GRI",
    "Grupo de Itens",
    {permission::kItemGroupNew, permission::kItemGroupChange, permission::kItemGroupDelete},
    {374, 194},
    {344, 82},
    {380, 226},
    "Busca",
    {"ITE", 3,
     QStringLiteral("Este Grupo de Itens não pode ser excluido porque está vinculado a um ou "
                    "mais Itens")}};

const GroupTraits kClientGroups{
    "GRC",
    "Grupo de Clientes",
    {permission::kClientGroupNew, permission::kClientGroupChange, permission::kClientGroupDelete},
    {384, 206},
    {338, 100},
    {342, 208},
    "Buca Rápida",
    {"CLI", 12,
     QStringLiteral("Este Grupo de Cliente não pode ser excluido porque está vinculado a um ou "
                    "mais Clientes")}};

RegisterDefinition buildItems() {
    // Novo, Alterar and Excluir, the order addChangeDelete expects.
    static const char* const permissions[3] = {permission::kItemNew, permission::kItemChange,
                                               permission::kItemDelete};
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
    // The view mode is derived from the delete mode, so like delete it opens with the focus on its
    // action button; it writes no log text.
    ModeDescription view = like(d.modes[2], Mode::Consultar, "    Consultar", ui::BMPBUSCAR,
                                "1.4.4", QStringLiteral("Consulta de Itens"), QString());
    view.actionCaption = QStringLiteral("     Consultar");
    view.actionBitmap = QString();
    // Inserting at index 2 puts Consultar between Alterar and Excluir.
    d.modes.insert(d.modes.begin() + 2, view);  // Novo, Alterar, Consultar, Excluir

    // A Code field with a lookup gets a description box and a pick button; leaving it seeks the
    // code in GRI and shows GRI_Desc, or warns with the message below and blanks the code.
    FormField groupCode = input(FormField::Kind::Code, "Grupo", "ITE_CodGRI", 4);
    groupCode.lookup = Lookup{"GRI", "GRI_Desc",
                              QStringLiteral("Grupo de Itens não Cadastrado, tente outro"),
                              [](ui::VoTget& target) { BUSCA_GRI(QStringLiteral("DadosIte"), target); }};
    // For a Number field the dialog sizes the input from the picture, not from this width.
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
        {QStringLiteral("Código"),
         [](engine::WorkArea& a) { return fieldText(a, "ITE_Codigo").leftJustified(10); }},
        {QStringLiteral("Descrição"),
         [](engine::WorkArea& a) { return fieldText(a, "ITE_Desc").leftJustified(50); }},
        {QStringLiteral("Unid."),
         [](engine::WorkArea& a) { return fieldText(a, "ITE_Unid").leftJustified(3); }},
        {QStringLiteral("Valor"),
         [](engine::WorkArea& a) {
             // The column uses the same picture as the input, parsed again for every cell.
             return pictures::formatNumber(a.number("ITE_Valor"),
                                           pictures::Picture::parse(kValuePicture));
         }},
    };
    return d;
}

}  // namespace

const RegisterDefinition& itemGroups() {
    // Built on the first call only; later calls return the same definition.
    static const RegisterDefinition d = group(kItemGroups);
    return d;
}

const RegisterDefinition& clientGroups() {
    static const RegisterDefinition d = group(kClientGroups);
    return d;
}

const RegisterDefinition& items() {
    static const RegisterDefinition d = buildItems();
    return d;
}

// The caller tag is passed through unchanged to the pick dialog.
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
