/*
 * Builds and runs the quote screen, and holds the entry points that open it. openQuote finds the
 * quote in ORC, checks its status against the mode, and then either hands the modes without a
 * screen to runWithoutScreen or runs a QuoteEditor; the list is refilled afterwards if the editor
 * asks for it. The editor reads the current ORC record and its IOR lines in load, builds its
 * fields on its own members, and then enables only the parts the mode allows. Saving a new header
 * locks the header and opens the item part. Each line added or removed is written at once, and the
 * total shown comes from that write's result. IOR is scoped by openQuote from its start to its
 * end.
 */
#include "quotes/quote_editor.h"

#include <QApplication>
#include <QLabel>

#include "ui/permission_question.h"
#include "business/access/permission_codes.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "quotes/observation_dialog.h"
#include "quotes/quote_actions.h"
#include "quotes/quote_list_link.h"
#include "quotes/quote_messages.h"
#include "business/quotes/quote_records.h"
#include "business/quotes/table_dates.h"
#include "registers/data_dialog.h"
#include "registers/definitions.h"
#include "registers/field_checks.h"
#include "business/registers/record_operations.h"
#include "registers/register_grid.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/field_keys.h"
#include "business/pictures/number_picture.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

namespace corvane::quotes {

namespace permission = access::permission;
namespace {

// Widths in characters of the code, client, name and unit texts. The working strings are padded or
// cut to these widths.
constexpr int kCodeWidth = 10, kClientWidth = 6, kNameWidth = 50, kUnitWidth = 3;
// The entry field takes six integer digits for the quantity, while the line grid's picture below
// takes nine.
const QString kQuantityPicture = QStringLiteral("@E 999,999.999");
const QString kValuePicture = QStringLiteral("@E 999,999,999.99");
const QString kLineQuantityPicture = QStringLiteral("@E 999,999,999.999");
// Caller name handed to the item and client search dialogs.
const QString kCaller = QStringLiteral("DadosOrc");

QString blanks(int width) {
    return QString(width, QLatin1Char(' '));
}

// Cuts to the width and pads with spaces: at width 6, "AB" gives "AB    " and "ABCDEFGH" gives
// "ABCDEF".
QString padded(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// May be null. checkItem, removeItem and openQuote test the result before using it.
engine::WorkArea* table(const char* alias) {
    return station::workspace().area(alias);
}

QString fieldText(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

QString formatted(double value, const QString& picture) {
    return pictures::formatNumber(value, pictures::Picture::parse(picture));
}

// The lines of the quote, newest first: each row's description is the
// item's current one. Texts as wide as their fields, so that a grid opened
// empty still has room for whole values.
std::vector<registers::GridColumn> lineColumns() {
    // Pairs a header with a function that turns one IOR record into the cell's text.
    const auto column = [](const char* header, std::function<QString(engine::WorkArea&)> text) {
        return registers::GridColumn{QString::fromUtf8(header), std::move(text)};
    };
    // The item code column comes from the stored field. The other columns are computed for each
    // row drawn.
    std::vector<registers::GridColumn> columns =
        registers::storedColumns("IOR", {{"Cód.Item", "IOR_CodIte"}});
    for (registers::GridColumn& c : std::vector<registers::GridColumn>{
             column("Descrição do Item",
                    [](engine::WorkArea& l) {
                        // Looks the description up in the item register each time a row is drawn,
                        // so the row shows the item's current name, cut or padded to 32
                        // characters.
                        return QString::fromStdString(
                                   data::RETORNA_DESCITE(station::workspace(), l.stored("IOR_CodIte")))
                            .left(32)
                            .leftJustified(32);
                    }),
             column("Quantidade",
                    [](engine::WorkArea& l) {
                        return formatted(l.number("IOR_Quant"), kLineQuantityPicture);
                    }),
             column("V.Unitário",
                    [](engine::WorkArea& l) {
                        return formatted(l.number("IOR_Valor"), kValuePicture);
                    }),
             column("V.Total", [](engine::WorkArea& l) {
                 // The line's amount, rounded to two decimals for display only.
                 return formatted(lineAmount(l).twoDecimals(), kValuePicture);
             })})
        columns.push_back(std::move(c));
    return columns;
}

}  // namespace

// Text members start as spaces of their widths and both dates start as today, which is exactly
// what a new quote shows.
QuoteEditor::QuoteEditor(QuoteMode mode, QuoteListLink& list, QWidget* parent)
    : ui::TemplateDialog(modeTitle(mode), {440, 300}, ui::fonts().OFONTEPADRAO, parent),
      mode_(mode),
      list_(list),
      code_(blanks(kCodeWidth)),
      date_(QDate::currentDate()),
      deadline_(QDate::currentDate()),
      client_(blanks(kClientWidth)),
      clientName_(blanks(kNameWidth)),
      item_(blanks(kCodeWidth)),
      description_(blanks(kNameWidth)),
      unit_(blanks(kUnitWidth)) {
    // load runs before the fields are built on these members. enableForMode runs last because it
    // touches every control in c_.
    load();
    addHeader();
    addItemPart();
    addFooter();
    enableForMode();
}

void QuoteEditor::load() {
    // A new quote keeps the blank texts and today's dates.
    if (mode_ == QuoteMode::Novo) return;
    // The other modes read the ORC record that openQuote has just sought.
    engine::WorkArea& quote = *table("ORC");
    code_ = padded(fieldText(quote, "ORC_Codigo"), kCodeWidth);
    date_ = screenDate(quote.date("ORC_Data"));
    deadline_ = screenDate(quote.date("ORC_Prazo"));
    client_ = padded(fieldText(quote, "ORC_CodCli"), kClientWidth);
    status_ = fieldText(quote, "ORC_Situ");
    // The client's name is looked up only when a client code is filled in.
    if (!client_.trimmed().isEmpty())
        clientName_ = padded(
            QString::fromStdString(data::RETORNA_NOMECLI(station::workspace(), client_.toStdString())),
            kNameWidth);
    engine::WorkArea& lines = *table("IOR");
    // Scopes the lines table to this quote's code, so the grid and the sums below see only its
    // lines.
    quotes::showLines(lines, code_);
    // Added lines are numbered after the highest number already stored.
    lastLine_ = lastLineNumber(lines);
    total_ = TOTAL_ORC(lines);
    totalShown_ = total_.twoDecimals();
}

void QuoteEditor::addHeader() {
    const QFont& gets = ui::fonts().OFONTEGETS;
    // x is the running left edge: each labelled call moves it past the label, the field and an
    // 8-unit gap.
    int x = 8;
    // A label, then its field wide enough for so many characters.
    const auto labelled = [&](const char* label, int labelWidth, ui::VoTget* field, int chars,
                              int y) {
        addLabel(QString::fromUtf8(label), {x, y + 2, labelWidth, 10});
        x += labelWidth + 2;
        const int width = ui::inputWidth(units(), gets, chars);
        place(field, {x, y, width, 12});
        field->setFont(gets);
        x += width + 8;
        return field;
    };
    c_.code = labelled("Código", 28, new ui::VoTget(&code_), kCodeWidth, 8);
    c_.date = labelled("Data", 18, new ui::VoTget(&date_), 10, 8);
    c_.deadline = labelled("Prazo", 22, new ui::VoTget(&deadline_), 10, 8);
    // The second row starts again at the left edge.
    x = 8;
    c_.client = labelled("Cliente", 28, new ui::VoTget(&client_), kClientWidth, 24);
    // Pulls the search button closer to the client field than the usual gap.
    x -= 6;
    c_.clientSearch = addButton({}, ui::BMPBUSCAR, {x, 23, 16, 14}, [this] { pickClient(); });
    c_.newClient = addButton({}, ui::BMPNOVO, {x + 17, 23, 16, 14}, [this] { newClient(); });
    // The name field stretches from after the two buttons to the screen's right edge at 430.
    c_.clientName = place(new ui::VoTget(&clientName_), {x + 36, 24, 430 - x - 36, 12});
    c_.clientName->setFont(gets);
    c_.save = addButton(QStringLiteral("Gravar"), ui::BMPGRAVAR, {360, 5, 72, 16},
                        [this] { saveHeader(); });

    // Only a new quote's code is checked against ORC for duplicates, because in the other modes
    // the code field is never enabled.
    if (mode_ == QuoteMode::Novo)
        c_.code->setCheck(
            [this] { return registers::EXISTECOD(*c_.code, "ORC", 1, kCodeWidth, "ORC_Codigo"); });
    // Accepting a client code fills in the client's name. PEGA_NOMECLI's answer decides whether
    // the field may be left.
    c_.client->setCheck(
        [this] { return registers::PEGA_NOMECLI(client_, *c_.client, *c_.clientName); });
    c_.client->setPickAction([this] { pickClient(); });
    // F7 in the client field opens a new client, just like the button beside it.
    ui::onKey(c_.client, Qt::Key_F7, [this] { newClient(); });
}

void QuoteEditor::addItemPart() {
    const QFont& gets = ui::fonts().OFONTEGETS;
    auto* heading = addLabel(QStringLiteral("Itens"), {8, 42, 80, 14});
    heading->setFont(ui::fonts().OFONTETITULO);

    int x = 8;
    const auto labelled = [&](const char* label, int labelWidth, ui::VoTget* field, int width,
                              int y) {
        addLabel(QString::fromUtf8(label), {x, y + 2, labelWidth, 10});
        x += labelWidth + 2;
        place(field, {x, y, width, 12});
        field->setFont(gets);
        // In the item rows the gap after a field is 6, narrower than the header's 8.
        x += width + 6;
        return field;
    };
    const int codeWidth = ui::inputWidth(units(), gets, kCodeWidth);
    c_.item = labelled("Código", 28, new ui::VoTget(&item_), codeWidth, 60);
    x -= 4;
    c_.itemSearch = addButton({}, ui::BMPBUSCAR, {x, 59, 16, 14}, [this] { pickItem(); });
    x += 20;
    // The description takes what is left up to 372, minus 40 units kept for the unit field that
    // follows it.
    c_.description = labelled("Descrição", 38, new ui::VoTget(&description_), 372 - x - 40, 60);
    c_.unit = labelled("Unid.", 20, new ui::VoTget(&unit_),
                       ui::inputWidth(units(), gets, kUnitWidth), 60);
    x = 8;
    const int amountWidth = ui::inputWidth(units(), gets, 14);
    c_.quantity = labelled("Quantidade", 42, new ui::VoTget(&quantity_, kQuantityPicture),
                           ui::inputWidth(units(), gets, 11), 78);
    c_.unitValue =
        labelled("Valor Unitário", 54, new ui::VoTget(&unitValue_, kValuePicture), amountWidth, 78);
    c_.lineTotal = labelled("Valor Total", 44, new ui::VoTget(&lineTotalShown_, kValuePicture),
                            amountWidth, 78);
    c_.addItem = addButton(QStringLiteral("Incluir Item"), ui::BMPGRAVAR, {x, 76, 432 - x, 16},
                           [this] { addItem(); });

    c_.item->setCheck([this] { return checkItem(); });
    c_.item->setPickAction([this] { pickItem(); });
    // Leaving the quantity or the unit value recomputes the line total and never refuses the
    // value.
    for (ui::VoTget* amount : {c_.quantity, c_.unitValue})
        amount->setCheck([this] {
            recalculate();
            return true;
        });

    // Grid over IOR, showing whatever scope load or saveNewHeader put on the table.
    c_.lines = place(registers::makeListGrid("IOR", lineColumns()), {4, 96, 432, 152});
}

void QuoteEditor::addFooter() {
    const QFont& large = ui::fonts().OFONTEGETGRANDE;
    // In Continuar the status label starts blank. Elsewhere it shows the loaded status, which is
    // empty for Novo.
    c_.status = addLabel(statusLabel(mode_ == QuoteMode::Continuar ? QString() : status_),
                         {8, 254, 190, 10});
    auto* label = addLabel(QStringLiteral("Total:"), {226, 252, 44, 16});
    label->setFont(large);
    c_.total = place(new ui::VoTget(&totalShown_, kValuePicture), {272, 250, 160, 18});
    c_.total->setFont(large);
    c_.removeItem = addButton(QStringLiteral("Excluir Item"), ui::BMPEXCLUIR, {176, 276, 82, 18},
                              [this] { removeItem(); });
    c_.observations = addButton(QStringLiteral("Observações"), ui::BMPOBS, {263, 276, 82, 18},
                                [this] { OBS_ORC(code_, mode_); });
    // Fechar asks for a refill even when nothing was written. Esc and the close box leave the flag
    // as the writes set it.
    c_.close = addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {350, 276, 82, 18}, [this] {
        refillWanted_ = true;
        reject();
    });
}

void QuoteEditor::enableForMode() {
    // Shown only: always disabled, in their normal colours.
    for (ui::VoTget* shown : {c_.clientName, c_.description, c_.unit, c_.lineTotal, c_.total})
        shown->setDisabledLegible(true);
    // The small picture buttons stay off the Tab round: F5 and F7 reach them.
    for (ui::BitmapButton* picture : {c_.clientSearch, c_.newClient, c_.itemSearch})
        picture->setFocusPolicy(Qt::NoFocus);
    // The header is editable only in Novo and AlterarCabec, and its code field only in Novo.
    const bool header = mode_ == QuoteMode::Novo || mode_ == QuoteMode::AlterarCabec;
    setHeaderEnabled(header, mode_ == QuoteMode::Novo);
    // Lines can be added or removed only in Continuar, or after a new header has been saved.
    setItemPartEnabled(mode_ == QuoteMode::Continuar);
    // Observations need a quote that exists: Continuar and Consultar enable them, and Novo turns
    // them on after the header is saved.
    c_.observations->setEnabled(mode_ == QuoteMode::Continuar || mode_ == QuoteMode::Consultar);
}

void QuoteEditor::setHeaderEnabled(bool enabled, bool codeToo) {
    c_.code->setDisabledLegible(!(enabled && codeToo));
    for (ui::VoTget* field : {c_.date, c_.deadline, c_.client}) field->setDisabledLegible(!enabled);
    for (ui::BitmapButton* button : {c_.clientSearch, c_.newClient, c_.save})
        button->setEnabled(enabled);
}

void QuoteEditor::setItemPartEnabled(bool enabled) {
    for (ui::VoTget* field : {c_.item, c_.quantity, c_.unitValue})
        field->setDisabledLegible(!enabled);
    for (ui::BitmapButton* button : {c_.itemSearch, c_.addItem, c_.removeItem})
        button->setEnabled(enabled);
}

void QuoteEditor::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    // Proposing a code and placing the focus happen only on the first show, not when the dialog is
    // shown again.
    if (shownOnce_) return;
    shownOnce_ = true;
    switch (mode_) {
        case QuoteMode::Novo:
            // Fills the code field with the next free ORC code.
            registers::BUSCA_PROXCOD("ORC", kCodeWidth, *c_.code, "ORC_Codigo");
            ui::XSETFOCUS(c_.code);
            break;
        case QuoteMode::AlterarCabec: ui::XSETFOCUS(c_.date); break;
        case QuoteMode::Continuar: ui::XSETFOCUS(c_.item); break;
        // In Consultar and any other mode the only thing left to do is close.
        default: ui::XSETFOCUS(c_.close); break;
    }
}

void QuoteEditor::done(int result) {
    // Every way of closing passes through here (accept, reject, Esc), so the list's grid is
    // settled whatever happened on the screen.
    list_.settle();
    ui::TemplateDialog::done(result);
}

// ------------------------------------------------------------------ header

void QuoteEditor::saveHeader() {
    // The list finds quotes by their dates: one without them would never
    // be listed again.
    if (date_.isNull() || deadline_.isNull()) {
        // When both dates are missing, the warning and the focus go to the date first.
        const bool noDate = date_.isNull();
        ui::warning(noDate ? QStringLiteral("A Data do Orçamento precisa ser preenchida")
                           : QStringLiteral("O Prazo do Orçamento precisa ser preenchido"),
                    QStringLiteral("Erro"));
        ui::XSETFOCUS(noDate ? c_.date : c_.deadline);
        return;
    }
    if (mode_ == QuoteMode::AlterarCabec)
        saveChangedHeader();
    else
        saveNewHeader();
}

void QuoteEditor::saveNewHeader() {
    // Passed by reference, because addHeader may replace the code when the one typed is taken.
    Header header{code_, date_, deadline_, client_};
    bool renumbered = false;
    const Result saved = quotes::addHeader(station::workspace(), header, renumbered);
    // Reported before the result is checked, so a replaced code is shown and announced even when
    // the save then fails.
    if (renumbered) {
        c_.code->setText(header.code);
        sayNewCode(header.code);
    }
    // A lock and any other failure get different messages. Both leave the header editable so that
    // Gravar can be pressed again.
    if (saved == Result::Locked) {
        sayLocked();
        return;
    }
    if (saved != Result::Done) {
        sayFailed();
        return;
    }
    registers::logChange(station::thisStation(), QStringLiteral("Novo Orçamento:"), code_);
    refillWanted_ = true;
    // From here the screen works on the new quote as if it had been opened in Continuar: open
    // status, lines scoped to its code (none yet), zero total.
    status_ = kOpen;
    quotes::showLines(*table("IOR"), code_);
    showLines(Amount());
    setItemPartEnabled(true);
    c_.observations->setEnabled(true);
    // Asked first, so that a header field losing the focus as it is
    // disabled does not check itself again.
    ui::XSETFOCUS(c_.item);
    // Turns off the client button along with the rest of the header; the next line turns it back
    // on.
    setHeaderEnabled(false, false);
    c_.newClient->setEnabled(true);
    // Redraws the list so it shows the new quote while the screen stays open.
    list_.redraw();
}

void QuoteEditor::saveChangedHeader() {
    // changeHeader hands the status it finds in the table to gateRefusal, so a quote whose status
    // has changed since the screen opened can still be refused.
    const Verdict verdict = quotes::changeHeader(
        station::workspace(), {code_, date_, deadline_, client_},
        [](const QString& status) { return gateRefusal(QuoteMode::AlterarCabec, status); });
    // Done, Gone and Refused all close the screen and ask for a refill. Locked and other failures
    // return and leave the screen open for another try.
    switch (verdict.result) {
        case Result::Done:
            registers::logChange(station::thisStation(), QStringLiteral("Alterou Cabec.Orçamento:"),
                                 code_);
            break;
        case Result::Gone:
            ui::warning(QStringLiteral("Orçamento não Encontrado, tente novamente"),
                        QStringLiteral("Erro !"));
            break;
        case Result::Refused: ui::warning(verdict.refusal, QStringLiteral("Erro")); break;
        case Result::Locked: sayLocked(); return;
        default: sayFailed(); return;
    }
    list_.redraw();
    refillWanted_ = true;
    accept();
}

// ------------------------------------------------------------------- lines

void QuoteEditor::addItem() {
    if (item_.trimmed().isEmpty()) {
        ui::warning(QStringLiteral("É necessário escolher um Item"), QStringLiteral("Erro"));
        ui::XSETFOCUS(c_.item);
        return;
    }
    // The quantity is tested in thousandths, the same unit addLine is given.
    if (thousandths(quantity_) <= 0) {
        ui::warning(QStringLiteral("A Quantidade deve ser maior que 0"), QStringLiteral("Erro"));
        ui::XSETFOCUS(c_.quantity);
        return;
    }
    // The quantity goes in thousandths and the unit value in cents. lastLine_ is passed so that
    // addLine can number the new line after it.
    const LineChange change = addLine(
        station::workspace(), code_, {item_, thousandths(quantity_), cents(unitValue_)}, lastLine_);
    if (change.result == Result::Done) {
        refillWanted_ = true;
        // Takes the number addLine gave the line, so the counter only ever moves up.
        lastLine_ = change.sequence.toInt();
        // Clears the entry so the next item can be typed.
        clearItem();
    } else {
        sayLineRefused(change, true);
        // If the quote is no longer open or is gone, the item part is closed and the new status is
        // shown.
        if (change.result == Result::NotOpen || change.result == Result::Gone)
            closeItemPart(change.status);
    }
    // The total shown is always the one the write returned, whether or not the line went in.
    showLines(change.total);
    // Focus goes back to the item field, or to Fechar when the item part has just been closed.
    ui::XSETFOCUS(c_.item->isEnabled() ? static_cast<QWidget*>(c_.item) : c_.close);
}

void QuoteEditor::removeItem() {
    engine::WorkArea* lines = table("IOR");
    // There is nothing to remove when the table is missing, at its end, or standing on a line of
    // another quote.
    if (!lines || lines->eof() || fieldText(*lines, "IOR_CodORC") != code_.trimmed()) {
        ui::warning(QStringLiteral("Não existe nada para Excluir"), QStringLiteral("Erro"));
        return;
    }
    // Removes the record the grid's current row stands on.
    const LineChange change = removeLine(station::workspace(), code_, lines->recNo());
    if (change.result == Result::Done) refillWanted_ = true;
    if (change.result != Result::Done) {
        sayLineRefused(change, false);
        if (change.result == Result::NotOpen || change.result == Result::Gone)
            closeItemPart(change.status);
    }
    showLines(change.total);
    // showLines has just gone to the top, so with two or more rows this moves down and back up,
    // ending on the first row again.
    c_.lines->GoDown();
    c_.lines->GoUp();
}

void QuoteEditor::showLines(const Amount& total) {
    total_ = total;
    totalShown_ = total.twoDecimals();
    c_.total->refresh();
    // Returns to the first row, which is the newest line.
    c_.lines->GoTop();
    c_.lines->Refresh(true);
}

void QuoteEditor::closeItemPart(const QString& status) {
    status_ = status;
    setItemPartEnabled(false);
    c_.status->setText(statusLabel(status));
}

void QuoteEditor::clearItem() {
    c_.item->setText(blanks(kCodeWidth));
    c_.description->setText(blanks(kNameWidth));
    c_.unit->setText(blanks(kUnitWidth));
    // The next item starts at quantity 1 and value 0; recalculate then shows a line total of 0.
    quantity_ = 1;
    unitValue_ = 0;
    c_.quantity->refresh();
    c_.unitValue->refresh();
    recalculate();
}

bool QuoteEditor::checkItem() {
    // Fills in the code, description and unit, takes the item's stored value as the unit value,
    // and recomputes the line total.
    const auto show = [this](const QString& code, const QString& description, const QString& unit,
                             double value) {
        c_.item->setText(padded(code, kCodeWidth));
        c_.description->setText(padded(description, kNameWidth));
        c_.unit->setText(padded(unit, kUnitWidth));
        unitValue_ = value;
        c_.unitValue->refresh();
        recalculate();
    };
    // A blank code clears the item fields and is accepted, so the field can be left empty.
    if (item_.trimmed().isEmpty()) {
        show({}, {}, {}, 0);
        return true;
    }
    // Pads the typed code to 10 characters, as the index holds codes, and seeks it on order 1.
    const std::string code = data::padCode(item_.toStdString(), kCodeWidth);
    engine::WorkArea* items = table("ITE");
    // Without the item table the field is refused with no message.
    if (!items) return false;
    items->setOrder(1);
    // An unknown code gives a warning, clears the fields and is refused.
    if (!data::seekText(*items, code)) {
        ui::warning(QStringLiteral("Item não Cadastrado, tente outro"), QStringLiteral("Erro !"));
        show({}, {}, {}, 0);
        return false;
    }
    show(fieldText(*items, "ITE_Codigo"), fieldText(*items, "ITE_Desc"),
         fieldText(*items, "ITE_Unid"), items->number("ITE_Valor"));
    return true;
}

void QuoteEditor::recalculate() {
    // Recomputes the line total, so for example quantity 2 at 3.50 shows 7.00.
    lineTotalShown_ = Amount::line(thousandths(quantity_), cents(unitValue_)).twoDecimals();
    c_.lineTotal->refresh();
}

void QuoteEditor::pickItem() {
    registers::BUSCA_ITE(kCaller, *c_.item);
    ui::XSETFOCUS(c_.item);
}

void QuoteEditor::pickClient() {
    registers::BUSCA_CLI(kCaller, *c_.client);
    ui::XSETFOCUS(c_.client);
}

void QuoteEditor::newClient() {
    // The client register's own doors: its menu, its entry and its "Novo".
    for (const char* code : {permission::kRegisters, permission::kClients, permission::kClientNew})
        if (!ui::PER_USU(station::thisStation(), QString::fromLatin1(code), true)) return;
    // Opens the client register straight in its new-record mode, outside its own list.
    registers::DADOS(registers::clients(), registers::Mode::NovoFora, nullptr);
    ui::XSETFOCUS(c_.client);
}

// ------------------------------------------------------------------- entry

void DADOS_ORC(QuoteMode mode, QuoteListLink& list) {
    // Novo has no code to pass. The other modes take the code of the list's current row.
    openQuote(mode, mode == QuoteMode::Novo ? QString() : list.selectedCode(), list);
}

void openQuote(QuoteMode mode, const QString& code, QuoteListLink& list) {
    engine::WorkArea* quotes = table("ORC");
    engine::WorkArea* lines = table("IOR");
    if (!quotes || !lines) return;
    // An empty view of lines until the quote is known.
    lines->setOrder(1);
    data::scopeText(*lines, " ");
    if (mode != QuoteMode::Novo) {
        quotes->setOrder(1);
        // A blank code (an empty list) would match any quote as a prefix.
        if (code.trimmed().isEmpty() || !data::seekWhole(*quotes, code.toStdString(), kCodeWidth)) {
            ui::warning(QStringLiteral("Orçamento não Econtrado"), QStringLiteral("Erro"));
            return;
        }
        // Refuses the mode for the quote's status before anything else happens.
        if (const auto refusal = gateRefusal(mode, fieldText(*quotes, "ORC_Situ"))) {
            ui::warning(*refusal, QStringLiteral("Erro"));
            return;
        }
        // Modes that open no screen are carried out by runWithoutScreen on the code padded to 10
        // characters.
        if (!opensScreen(mode)) {
            runWithoutScreen(mode, padded(code, kCodeWidth), list);
            return;
        }
    }
    bool refill = false;
    {
        QuoteEditor editor(mode, list, QApplication::activeWindow());
        editor.exec();
        refill = editor.refillWanted();
    }
    if (refill) list.refill();
    // Clears the scope on both IOR orders, undoing the empty scope set above and the scope that
    // load or saveNewHeader put on.
    for (const int order : {1, 2}) {
        lines->setOrder(order);
        data::scopeText(*lines, std::nullopt);
    }
}

}  // namespace corvane::quotes
