// The client register: six pages of data on the shared maintenance screens,
// with its own rules — the duplicate-name question, the same-address rule
// and the moves from page to page. The pick dialog's display order
// (AOPCAOCLIB1), search choice (AOPCAOCLIB2) and search (BUSCABCLI) are the
// shared order and search panel's, driven by the orders declared here.
#include "registers/definitions.h"

#include "business/access/permission_codes.h"
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "data/text_seek.h"
#include "registers/data_dialog.h"
#include "registers/register_grid.h"
#include "ui/fields/button_bitmaps.h"
#include "ui/fields/deferred_focus.h"
#include "ui/message_box.h"

namespace corvane::registers {

namespace permission = access::permission;
namespace {

using Kind = FormField::Kind;

// Where a page's inputs stand (dialog units): two columns of labels and
// inputs, one row every kStep from kTop.
constexpr int kLeft = 88, kRight = 400, kTop = 20, kStep = 16;
// These are the label widths of the left and right columns. The Familiares sub-titles start at
// kLeft - kLeftLabel - 2, that is 88 - 78 - 2 = 8.
constexpr int kLeftLabel = 78, kRightLabel = 70;

// at() gives every Number input this amount picture and every Mask input this post-code mask.
// Other kinds get no picture there.
const QString kAmountPicture = QStringLiteral("@E 999,999,999.99");
const QString kPostCodeMask = QStringLiteral("99.999-999");

// An input at a row of a page; its width follows its characters.
FormField at(Kind kind, const char* label, const char* field, int width, int page, int x, int row,
             int labelWidth) {
    // Row n stands at y = kTop + n * kStep; for example, row 3 is at 20 + 48 = 68. The rect is
    // passed with width 0 and height 12.
    FormField f =
        formField(kind, label, field, width, page, {x, kTop + row * kStep, 0, 12}, labelWidth);
    if (kind == Kind::Number) f.picture = kAmountPicture;
    if (kind == Kind::Mask) f.picture = kPostCodeMask;
    return f;
}

FormField left(Kind kind, const char* label, const char* field, int width, int page, int row) {
    return at(kind, label, field, width, page, kLeft, row, kLeftLabel);
}

FormField right(Kind kind, const char* label, const char* field, int width, int page, int row) {
    return at(kind, label, field, width, page, kRight, row, kRightLabel);
}

// Leaving the field jumps to the named field, most often the first field of the next page. The
// lambda keeps its own std::string copy of the name.
void goOn(FormField& f, const char* next) {
    f.leave = [next = std::string(next)](DataDialog& dialog) { dialog.goTo(next); };
}

// Duplicate-name question (CHECANOMECLI): only a new client in the register
// itself is asked about, and only an identical name (case and blanks
// included) matches.
bool CHECANOMECLI(DataDialog& dialog) {
    // Every other mode passes at once. The function returns true on every path, so the name field
    // can always be left; the question can only blank the name.
    if (dialog.mode() != Mode::Incluir) return true;
    engine::WorkArea* clients = station::workspace().find("CLI");
    FormSlot& name = *dialog.form().slotOf("CLI_Nome");
    // There is nothing to compare when the CLI area is not open or the name is blank.
    if (!clients || name.text.trimmed().isEmpty()) return true;
    const int order = clients->indexOrd();
    // Order 2 is the one build() offers as "Nome/Razão Social". The earlier order is put back
    // straight after the seek.
    clients->setOrder(2);
    // The key length of 50 matches the width given to CLI_Nome in pageOne.
    const bool same = data::seekWhole(*clients, name.text.toStdString(), 50);
    clients->setOrder(order);
    // If the user declines to register a second client under the same name, the name is set back
    // to 50 blanks, the inputs are redrawn and the cursor returns to the name.
    if (same && !ui::askNo(QStringLiteral("Já Existe um Cliente com este Nome/Razão Social, deseja "
                                          "cadastrar outro com o mesmo Nome/Razão Social ?"),
                           QStringLiteral("Confirmação"))) {
        name.text = QString(50, QLatin1Char(' '));
        dialog.refreshInputs();
        dialog.goTo("CLI_Nome");
    }
    return true;
}

// The home address and the billing fields it is copied into.
const struct {
    const char* home;
    const char* billing;
} kSameAddress[] = {
    {"CLI_Ender", "CLI_CobEnd"},  {"CLI_CEP", "CLI_CobCEP"},    {"CLI_Cid", "CLI_CobCid"},
    {"CLI_UF", "CLI_CobUF"},      {"CLI_Bairro", "CLI_CobBai"}, {"CLI_Comple", "CLI_CobCom"},
    {"CLI_Numero", "CLI_CobNro"},
};

// The billing address is shorter than the home address; rather than lose
// its end unseen, the user is told.
bool homeAddressFits(DataDialog& dialog) {
    RecordForm& form = dialog.form();
    // room is the billing address width: 35 in pageTwo, against 40 for CLI_Ender. So a trimmed
    // home address of 36 to 40 characters does not fit.
    const int room = form.slotOf("CLI_CobEnd")->field->width;
    if (form.trimmed("CLI_Ender").size() <= room) return true;
    ui::warning(QStringLiteral("O Endereço não cabe no Endereço de Cobrança, que aceita apenas %1 "
                               "caracteres: encurte o Endereço ou desmarque \"Mesmo Endereço dos "
                               "Dados Cadastrais\".")
                    .arg(room),
                QStringLiteral("Aviso"));
    // Only sameAddressBeforeSaving acts on false. COLOCA_ENDC shows the warning and carries on.
    return false;
}

// Same-address rule (COLOCA_ENDC): while the box is ticked the billing
// fields show the home address and cannot be edited; unticked they can,
// and keep what they hold. A user's tick moves on to page 3, a user's
// untick to the billing address.
void COLOCA_ENDC(DataDialog& dialog, bool byUser) {
    RecordForm& form = dialog.form();
    // The box's state is read after it changed. Ticking therefore copies and locks, while
    // unticking only unlocks.
    const bool same = form.slotOf("CLI_CobM")->ticked;
    for (const auto& pair : kSameAddress) {
        FormSlot& billing = *form.slotOf(pair.billing);
        // The home text is padded to the width of the billing field it goes into.
        if (same) billing.text = padded(form.slotOf(pair.home)->text, billing.field->width);
        dialog.setLocked(pair.billing, same);
    }
    // One refresh after all seven pairs shows the copied values and the locks together.
    dialog.refreshInputs();
    // Calls from field validation and from saving stop here: they show no warning and make no
    // move.
    if (!byUser) return;
    // The result is ignored here because saving checks the fit again.
    if (same) homeAddressFits(dialog);
    dialog.goTo(same ? "CLI_EMP" : "CLI_CobEnd");
}

// Saved while ticked, the billing address is the home address as it is now.
bool sameAddressBeforeSaving(DataDialog& dialog) {
    // Only the modes that write copy the address. Excluir and Consultar leave the billing fields
    // as they were loaded.
    const bool writes = adds(dialog.mode()) || dialog.mode() == Mode::Alterar;
    if (!writes || !dialog.form().slotOf("CLI_CobM")->ticked) return true;
    // The copy runs again at save time, so a home address edited after the tick is saved in both
    // places.
    COLOCA_ENDC(dialog, false);
    if (homeAddressFits(dialog)) return true;
    // An address that does not fit stops the save and sends the user to the home address to
    // shorten it.
    dialog.goTo("CLI_Ender");
    return false;
}

// The quotes that name the client, counted on the quotes' client tag. The
// client register has not opened the quotes: they are opened for the count.
int quotesOfClient(const QString& code) {
    engine::Workspace& ws = station::workspace();
    // The area is closed afterwards only if this count opened it, so a screen that already had ORC
    // open keeps it.
    const bool wasOpen = ws.find("ORC") != nullptr;
    if (!wasOpen) station::openFiles({"ORC"});
    int count = 0;
    if (engine::WorkArea* quotes = ws.find("ORC")) {
        const int order = quotes->indexOrd();
        // The order and the record are kept so that ORC is left where an open quote screen had it.
        const std::uint32_t record = quotes->recNo();
        // Order 6 with scopeText on the client code restricts the walk to this client's quotes.
        // The scope is cleared before the order and record are restored.
        quotes->setOrder(6);
        data::scopeText(*quotes, code.toStdString());
        // The count is made by stepping through every scoped record.
        for (quotes->goTop(); !quotes->eof(); quotes->skip()) ++count;
        data::scopeText(*quotes, std::nullopt);
        quotes->setOrder(order);
        quotes->goTo(record);
    }
    if (!wasOpen) ws.closeArea("ORC");
    return count;
}

// A client deleted from under its quotes leaves them without a name: the
// user is asked first.
bool deletingAClientWithQuotes(DataDialog& dialog) {
    if (dialog.mode() != Mode::Excluir) return true;
    // form().code is the code of the client being deleted.
    const int quotes = quotesOfClient(dialog.form().code);
    // With no quotes the deletion goes on without a question. Otherwise it goes on only if askNo
    // returns true.
    return quotes == 0 ||
           ui::askNo(QStringLiteral("Este Cliente possui %1 Orçamento(s). Deseja excluir mesmo "
                                    "assim ?")
                         .arg(quotes));
}

std::vector<FormField> pageOne() {
    // The two numbers after the width are the page index (0 here) and the row.
    FormField name = left(Kind::Text, "Nome/Razão Social", "CLI_Nome", 50, 0, 1);
    name.validate = CHECANOMECLI;
    FormField since = right(Kind::Date, "D.Cadastramento", "CLI_DCad", 8, 0, 1);
    since.today = true;
    // The group is on row 13, the last input of page 0, so its leave handler decides where the
    // page moves to.
    FormField group = left(Kind::Code, "Grupo do Cliente", "CLI_CodGRU", 4, 0, 13);
    group.lookup =
        Lookup{"GRC", "GRC_Desc", QStringLiteral("Grupo de Cliente não Cadastrado, tente outro"),
               [](ui::VoTget& target) { BUSCA_GRC(QStringLiteral("DadosCli"), target); }};
    // Ticked, the billing fields are shut: the box is where the page starts.
    group.leave = [](DataDialog& dialog) {
        // When the box is ticked, focus goes to the box itself, since the billing inputs are
        // locked. When it is not ticked, focus goes to the first billing input.
        dialog.goTo(dialog.form().slotOf("CLI_CobM")->ticked ? "CLI_CobM" : "CLI_CobEnd");
    };
    return {
        name,
        since,
        left(Kind::Text, "Apelido/Nome Fantasia", "CLI_Fanta", 50, 0, 2),
        left(Kind::Text, "CPF/CNPJ", "CLI_CNPJ", 18, 0, 3),
        right(Kind::Text, "RG/I.Estadual", "CLI_Insc", 20, 0, 3),
        left(Kind::Date, "D.Expedição RG", "CLI_ERG", 8, 0, 4),
        right(Kind::Date, "D.Nascimento", "CLI_DNasc", 8, 0, 4),
        left(Kind::Text, "Endereço", "CLI_Ender", 40, 0, 5),
        right(Kind::Text, "Número", "CLI_Numero", 10, 0, 5),
        left(Kind::Text, "Complemento", "CLI_Comple", 25, 0, 6),
        right(Kind::Text, "Bairro", "CLI_Bairro", 25, 0, 6),
        left(Kind::Text, "Cidade:", "CLI_Cid", 25, 0, 7),
        right(Kind::Text, "UF", "CLI_UF", 2, 0, 7),
        left(Kind::Mask, "CEP", "CLI_CEP", 10, 0, 8),
        right(Kind::Text, "Telefone1", "CLI_Fone1", 15, 0, 8),
        left(Kind::Text, "Telefone2", "CLI_Fone2", 15, 0, 9),
        right(Kind::Text, "Telefone 3", "CLI_Fone3", 15, 0, 9),
        left(Kind::Text, "Contato", "CLI_Contat", 20, 0, 10),
        right(Kind::Text, "FAX", "CLI_FAX", 15, 0, 10),
        left(Kind::Text, "Celular", "CLI_Celula", 15, 0, 11),
        left(Kind::Text, "Email", "CLI_Email", 50, 0, 12),
        group,
    };
}

std::vector<FormField> pageTwo() {
    // This is page 1's first row. changed runs COLOCA_ENDC on each change of the box.
    FormField same = left(Kind::Check, "Mesmo Endereço dos Dados Cadastrais", "CLI_CobM", 1, 1, 0);
    same.changed = COLOCA_ENDC;
    std::vector<FormField> fields = {
        same,
        left(Kind::Text, "Endereço de Cobrança", "CLI_CobEnd", 35, 1, 1),
        left(Kind::Text, "Número", "CLI_CobNro", 10, 1, 2),
        left(Kind::Text, "Complemento", "CLI_CobCom", 25, 1, 3),
        left(Kind::Text, "Bairro", "CLI_CobBai", 25, 1, 4),
        left(Kind::Text, "Cidade", "CLI_CobCid", 25, 1, 5),
        left(Kind::Text, "UF", "CLI_CobUF", 2, 1, 6),
        left(Kind::Mask, "CEP", "CLI_CobCEP", 10, 1, 7),
    };
    // Leaving any of them shows the home address again while the box is ticked.
    for (FormField& f : fields)
        if (f.kind != Kind::Check)
            f.validate = [](DataDialog& dialog) {
                COLOCA_ENDC(dialog, false);
                return true;
            };
    // The CEP is the page's last input, so leaving it jumps to CLI_EMP, the first input of page
    // index 2.
    goOn(fields.back(), "CLI_EMP");
    return fields;
}

std::vector<FormField> pageThree() {
    // The income is row 8, the last row of page index 2. As a Number it gets the amount picture,
    // and leaving it goes to the father's name.
    FormField income = left(Kind::Number, "Renda (R$)", "CLI_Renda", 14, 2, 8);
    goOn(income, "CLI_Pai");
    return {
        left(Kind::Text, "Local onde Trabalha", "CLI_EMP", 30, 2, 0),
        left(Kind::Text, "Cargo", "CLI_Cargo", 30, 2, 1),
        left(Kind::Text, "Endereço", "CLI_EEnd", 40, 2, 2),
        left(Kind::Text, "Bairro", "CLI_EBai", 25, 2, 3),
        left(Kind::Text, "Cidade", "CLI_ECid", 25, 2, 4),
        left(Kind::Text, "UF", "CLI_EUF", 2, 2, 5),
        left(Kind::Text, "Responsável", "CLI_ERes", 50, 2, 6),
        left(Kind::Text, "Telefone", "CLI_ETel", 15, 2, 7),
        income,
    };
}

// Father and mother: the same six inputs under a sub-title each.
std::vector<FormField> parent(const char* name, const std::string& prefix, int firstRow) {
    // Field names are built from the prefix: "CLI_P" gives CLI_PEnd, CLI_PBai, CLI_PCid, CLI_PUF
    // and CLI_PFone.
    const struct {
        const char* label;
        std::string field;
        int width;
        bool onRight;
        int row;
    } inputs[] = {
        {"Nome", name, 50, false, 0},
        {"Endereço", prefix + "End", 40, false, 1},
        {"Bairro", prefix + "Bai", 25, false, 2},
        {"Cidade", prefix + "Cid", 25, true, 2},
        {"UF", prefix + "UF", 2, false, 3},
        {"Telefone", prefix + "Fone", 15, true, 3},
    };
    std::vector<FormField> fields;
    for (const auto& i : inputs) {
        // The input is built with an empty field name, and the std::string name is set just after.
        FormField f = i.onRight ? right(Kind::Text, i.label, "", i.width, 3, firstRow + i.row)
                                : left(Kind::Text, i.label, "", i.width, 3, firstRow + i.row);
        f.field = i.field;
        fields.push_back(f);
    }
    return fields;
}

std::vector<FormField> pageFour() {
    // The father's block takes rows 1–4 and the mother's rows 6–9. This leaves rows 0, 5 and 10
    // for the sub-titles placed at kTop, kTop + 5 * kStep and kTop + 10 * kStep.
    std::vector<FormField> fields = parent("CLI_Pai", "CLI_P", 1);
    const std::vector<FormField> mother = parent("CLI_Mae", "CLI_M", 6);
    fields.insert(fields.end(), mother.begin(), mother.end());
    // The spouse is on row 11, just under its sub-title on row 10, and is the page's last input.
    FormField spouse = left(Kind::Text, "Nome do Cônjuge", "CLI_Conju", 50, 3, 11);
    goOn(spouse, "CLI_Ref1");
    fields.push_back(spouse);
    return fields;
}

std::vector<FormField> pageFive() {
    // "Data da Última Consulta" needs a wider label: the right column
    // starts further right here.
    const auto second = [](Kind kind, const char* label, const char* field, int width, int row) {
        // Here the right column is moved 30 units, from 400 to 430, and its label is 30 wider, 100
        // instead of 70.
        return at(kind, label, field, width, 4, kRight + 30, row, kRightLabel + 30);
    };
    // This is row 4 of the right column, the last input of page index 4. Leaving it goes to the
    // remarks on the last page.
    FormField lastSerasa = second(Kind::Date, "Data da Última Consulta", "CLI_SeraD", 8, 4);
    goOn(lastSerasa, "CLI_OBS");
    return {
        left(Kind::Text, "Referência 1", "CLI_Ref1", 50, 4, 0),
        second(Kind::Text, "Telefone", "CLI_RTel1", 15, 0),
        left(Kind::Text, "Referência 2", "CLI_Ref2", 50, 4, 1),
        second(Kind::Text, "Telefone", "CLI_RTel2", 15, 1),
        left(Kind::Text, "Referência 3", "CLI_Ref3", 50, 4, 2),
        second(Kind::Text, "Telefone", "CLI_RTel3", 15, 2),
        left(Kind::Text, "Situação no SPC", "CLI_SPC", 15, 4, 3),
        second(Kind::Date, "Data da Última Consulta", "CLI_SPCD", 8, 3),
        left(Kind::Text, "Situação no SERASA", "CLI_Sera", 15, 4, 4),
        lastSerasa,
    };
}

std::vector<FormField> pageSix() {
    // The remarks memo holds 180 characters, and its box is resized to 400 by 60.
    FormField remarks = left(Kind::Memo, "Observações", "CLI_OBS", 180, 5, 0);
    remarks.at.setSize({400, 60});
    // Each choice pairs the caption shown with the one-letter value stored, N or S.
    FormField hasLimit = left(Kind::Choice, "Tem Limite de Crédito", "CLI_TLimi", 1, 5, 4);
    hasLimit.choices = {{QStringLiteral("Não"), QStringLiteral("N")},
                        {QStringLiteral("Sim"), QStringLiteral("S")}};
    hasLimit.otherChoice = 1;  // a blank or unknown flag reads as "Sim"
    FormField limit = left(Kind::Number, "Limite (R$)", "CLI_Limite", 14, 5, 5);
    // The limit is the last input of the last page, so leaving it goes to the action button.
    limit.leave = [](DataDialog& dialog) { ui::XSETFOCUS(dialog.actionButton()); };
    return {remarks, hasLimit, limit};
}

std::vector<ModeDescription> clientModes() {
    // add is filled first. Each later mode starts from a copy made by modeLike and keeps what is
    // set here unless it is overwritten.
    ModeDescription add;
    add.actionCaption = QStringLiteral("    &Gravar");
    add.actionBitmap = ui::BMPGRAVAR;
    add.focus = {Focus::To::Code, {}};
    // When an Incluir closes, the list's grid goes to its top, one row down and up again.
    add.onClose = {GridStep::Top, GridStep::Down, GridStep::Up};
    add.clearButton = true;
    add = modeLike(add, Mode::Incluir, "    Novo", ui::BMPNOVO, permission::kClientNew,
                   QStringLiteral("Inclusão de Clientes"), QStringLiteral("Inclusão de Cliente:"));

    // From another screen (the quote editor): no list behind it.
    ModeDescription outside = modeLike(add, Mode::NovoFora, "", {}, "", add.title, add.logText);
    outside.onClose.clear();

    ModeDescription change =
        modeLike(add, Mode::Alterar, "    Alterar", ui::BMPALTERAR, permission::kClientChange,
                 QStringLiteral("Alteração de Clientes"), QStringLiteral("Alteração de Cliente:"));
    change.actionCaption = QStringLiteral("    Gravar");
    change.focus = {Focus::To::Field, "CLI_Nome"};
    // Alterar's close leaves out the GridStep::Top that Incluir and Excluir use.
    change.onClose = {GridStep::Down, GridStep::Up};

    ModeDescription remove =
        modeLike(change, Mode::Excluir, "    Excluir", ui::BMPEXCLUIR, permission::kClientDelete,
                 QStringLiteral("Exclusão de Clientes"), QStringLiteral("Exclusão de Cliente:"));
    remove.actionCaption = QStringLiteral("    Excluir");
    remove.actionBitmap = ui::BMPEXCLUIR;
    remove.focus = {Focus::To::Action, {}};
    remove.onClose = {GridStep::Top, GridStep::Down, GridStep::Up};
    // Excluir is derived from change, which came from add, so the clear button inherited from add
    // is switched off here.
    remove.clearButton = false;

    // Nothing to carry out: no action button, nothing logged, no list moves.
    ModeDescription view =
        modeLike(remove, Mode::Consultar, "       Consultar", ui::BMPBUSCAR,
                 permission::kClientQuery, QStringLiteral("Consulta de Clientes"), {});
    view.actionCaption.clear();
    view.actionBitmap.clear();
    view.focus = {Focus::To::Close, {}};
    view.onClose.clear();

    return {add, change, remove, view, outside};
}

OrderChoice byCode() {
    // The code order is number 1, and its width of 6 matches CLI_Codigo. The fifth value is 6
    // here, whereas byText always passes 0.
    return {QStringLiteral("Código"), 1, QStringLiteral("Código:"), 6, 6, {}, {}};
}

OrderChoice byText(const char* caption, int order, const char* label, int width,
                   const char* notFound = nullptr) {
    return {QString::fromUtf8(caption),
            order,
            QString::fromUtf8(label),
            width,
            0,
            notFound ? QString::fromUtf8(notFound) : QString(),
            {}};
}

RegisterDefinition build() {
    RegisterDefinition d;
    d.alias = "CLI";
    d.code = {"CLI_Codigo", 6, QStringLiteral("Código"), {kLeft, kTop, 0, 12}};
    d.dialogTables = {"CLI", "GRC"};

    // The list offers four display orders and the pick dialog three. Searching in the pick dialog
    // offers six, including phones and RG, which are not display orders.
    d.orders = {byCode(), byText("Nome/Razão Social", 2, "Nome/R.Social:", 50),
                byText("Apelido/N.Fantasia", 3, "Apelido/N.Fantasia:", 50),
                byText("CPF/CNPJ", 4, "CPF/CNPJ:", 18)};
    d.pickOrders = {byCode(), byText("Nome/R.Social", 2, "Nome/R.Social:", 50),
                    byText("Apelido/N.Fantasia", 3, "Apelido/N.Fantasia:", 50)};
    OrderChoice phones = byText("Telefones", 5, "Telefones:", 15,
                                "Não existe nenhum Cliente que possua esse Telefone/Celular/FAX");
    // The phone search covers order 5 and also orders 6 to 9, with a single not-found message for
    // all of them.
    phones.alsoOrders = {6, 7, 8, 9};
    d.pickSearches = {
        byCode(),
        byText("Nome/R.Social", 2, "Nome/R.Social:", 50),
        byText("Apelido/N.Fantasia", 3, "Apelido/N.Fantasia:", 50),
        phones,
        byText("CPF/CNPJ", 4, "CPF/CNPJ:", 18, "Nehum Cliente com Este CPF/CNPJ está cadastrado"),
        byText("RG/I.Estadual", 10, "RG/I.Estadual:", 20,
               "Nehum Cliente com Este RG/I.Estadual está cadastrado")};

    d.list = {QStringLiteral("Manutenção de Clientes"),
              {524, 242},
              QStringLiteral("Ordenado por"),
              QStringLiteral("Busca Rápida")};
    d.pick = {QStringLiteral("Busca de Clientes"),
              {528, 268},
              QStringLiteral("Ordenado por"),
              QStringLiteral("Busca")};
    d.selectCaption = QStringLiteral("        &Selecionar");

    d.modes = clientModes();
    d.dataSize = {526, 326};
    d.pages = {
        {QStringLiteral("Dados Cadastrais"), QStringLiteral("Dados Cadastrais")},
        {QStringLiteral("Endereço de Cobrança"), QStringLiteral("Endereço de Cobrança")},
        {QStringLiteral("Emprego"), QStringLiteral("Emprego")},
        {QStringLiteral("Familiares"), QStringLiteral("Familiares")},
        {QStringLiteral("Referências"), QStringLiteral("Referênciais")},
        {QStringLiteral("Dados Adicionais"), QStringLiteral("Dados Adicionais")},
    };
    // Here x = 88 - 78 - 2 = 8, where the sub-titles start.
    const int x = kLeft - kLeftLabel - 2;
    d.captions = {{3, QStringLiteral("Dados do Pai"), {x, kTop, 200, 12}},
                  {3, QStringLiteral("Dados do Mãe"), {x, kTop + 5 * kStep, 200, 12}},
                  {3, QStringLiteral("Dados do Cônjuge"), {x, kTop + 10 * kStep, 200, 12}}};
    // Pages are appended in order, so d.fields runs from page 0 to page 5.
    for (auto* page : {pageOne, pageTwo, pageThree, pageFour, pageFive, pageSix}) {
        const std::vector<FormField> fields = page();
        d.fields.insert(d.fields.end(), fields.begin(), fields.end());
    }
    d.clearFocus = "CLI_Nome";

    d.save.requiredField = "CLI_Nome";
    d.save.required = {ui::MessageKind::Warning,
                       QStringLiteral("O campo Nome/Razão Social precisa ser preenchido"),
                       QStringLiteral("Erro")};
    d.save.cannotSave.kind = ui::MessageKind::Warning;
    // The && stops at the first false, so an address that does not fit ends the save before the
    // quote count runs. In Excluir the address check passes at once, leaving only the deletion
    // question.
    d.save.beforeSave = [](DataDialog& dialog) {
        return sameAddressBeforeSaving(dialog) && deletingAClientWithQuotes(dialog);
    };

    // The list columns and the pick columns are given separately; only the pick dialog shows every
    // phone and the RG.
    d.columns = storedColumns("CLI", {{"Código", "CLI_Codigo"},
                                      {"Nome/Razão Social", "CLI_Nome"},
                                      {"Apelido/Nome Fantasia", "CLI_Fanta"},
                                      {"Telefone 1", "CLI_Fone1"},
                                      {"Telefone 2", "CLI_Fone2"},
                                      {"Contato", "CLI_Contat"},
                                      {"Email", "CLI_Email"},
                                      {"CNPJ/CPF", "CLI_CNPJ"}});
    d.pickColumns = storedColumns("CLI", {{"Código", "CLI_Codigo"},
                                          {"Nome/R.Social", "CLI_Nome"},
                                          {"Apelido/N.Fantasia", "CLI_Fanta"},
                                          {"Telefone 1", "CLI_Fone1"},
                                          {"Telefone 2", "CLI_Fone2"},
                                          {"Telefone 3", "CLI_Fone3"},
                                          {"Celular", "CLI_Celula"},
                                          {"Fax", "CLI_FAX"},
                                          {"Contato", "CLI_Contat"},
                                          {"CPF/CNPJ", "CLI_CNPJ"},
                                          {"RG/I.Estadual", "CLI_Insc"}});
    return d;
}

}  // namespace

const RegisterDefinition& clients() {
    // The definition is built on the first call and shared by every caller afterwards. C++ makes
    // this local static initialisation happen once, even with concurrent first calls.
    static const RegisterDefinition d = build();
    return d;
}

}  // namespace corvane::registers
