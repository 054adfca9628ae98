/*
 * Builds and runs the quote maintenance list, along with MANUT_ORC, which opens it. The grid shows
 * the TOR snapshot, filled either by fillSnapshot from the filter (status boxes, dates, client) or
 * by fillWithQuote with the one quote of the quick search; quickMode_ decides which of the two
 * refill repeats. Each button along the bottom passes through act, which checks its permission,
 * and then runs DADOS_ORC in its mode, prints, sends or copies. The editor calls back through the
 * list (settle, redraw, refill, selectedCode) to keep the grid in step with what it wrote.
 */
#include "quotes/quote_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include "ui/permission_question.h"
#include "business/access/permission_codes.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/engine/workspace.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "quotes/quote_actions.h"
#include "quotes/quote_editor.h"
#include "business/quotes/quote_rules.h"
#include "business/quotes/table_dates.h"
#include "registers/definitions.h"
#include "registers/field_checks.h"
#include "registers/register_grid.h"
#include "reports/quote_sending.h"
#include "reports/report_screens.h"
#include "business/pictures/date_text.h"
#include "ui/fields/deferred_focus.h"
#include "business/pictures/number_picture.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

namespace corvane::quotes {

namespace permission = access::permission;
namespace {

// Widths in characters of the code, client and name texts.
constexpr int kCodeWidth = 10, kClientWidth = 6, kNameWidth = 50;
// Caller name handed to the client search dialog.
const QString kCaller = QStringLiteral("ManutOrc");

QString fieldText(engine::WorkArea& area, const char* field) {
    return QString::fromStdString(area.text(field));
}

// Selects the whole text whenever the field is entered, by keyboard or mouse.
class SelectOnEntry : public QObject {
public:
    // The filter is the field's child, so it is deleted together with the field.
    explicit SelectOnEntry(ui::VoTget* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // After the focus has settled, which may put the caret first.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(20, field_, [field = field_] { field->selectAll(); });
        // Returns false so the field still handles every event itself.
        return false;
    }

private:
    ui::VoTget* field_;
};

// Puts the buttons side by side from left to right (pixels): each as wide
// as its caption and bitmap need, the room left shared out among them (or,
// short of room, each cut in proportion).
void shareOutRow(const std::vector<ui::BitmapButton*>& buttons, int left, int right, int gap) {
    const int count = int(buttons.size());
    // With no buttons there is nothing to place, and this also keeps count out of the divisions
    // below.
    if (count == 0) return;
    // The width left once the gaps between the buttons are taken out.
    const int room = right - left - gap * (count - 1);
    int needed = 0;
    for (const ui::BitmapButton* b : buttons) needed += b->sizeHint().width();
    int x = left;
    for (ui::BitmapButton* b : buttons) {
        const int hint = b->sizeHint().width();
        // Room 300 and hints summing 280 over 4 buttons gives each button its hint plus 5. Hints
        // summing 400 give each three quarters of its hint. Integer division can leave a few
        // pixels unused at the right.
        const int width = needed <= room ? hint + (room - needed) / count : hint * room / needed;
        // Only x and width change; each button keeps its y and height.
        b->setGeometry(x, b->y(), width, b->height());
        x += width + gap;
    }
}

}  // namespace

QuoteList::QuoteList(QWidget* parent)
    : ui::TemplateDialog(QStringLiteral("Manutenção de Orçamentos"), {604, 300},
                         ui::fonts().OFONTEPADRAO, parent),
      client_(kClientWidth, QLatin1Char(' ')),
      clientName_(kNameWidth, QLatin1Char(' ')),
      quickCode_(kCodeWidth, QLatin1Char(' ')) {
    // Both dates start as today, so the list opens on today's quotes.
    filter_.from = filter_.to = QDate::currentDate();
    addFilters();
    addSorting();
    addGrid();
    addButtons();
    // The order is set before the rows are filled.
    showSorted(station::workspace(), filter_.sort);
    fillSnapshot(station::workspace(), filter_);
    // With no rows the grid is disabled, and showEvent then puts the focus on Novo.
    c_.grid->setEnabled(c_.grid->KeyCount() > 0);
}

void QuoteList::addFilters() {
    const QFont& gets = ui::fonts().OFONTEGETS;
    const int dateWidth = ui::inputWidth(units(), gets, 10);

    auto* shown = place(new QGroupBox(QStringLiteral("Mostrar")), {4, 2, 62, 56});
    // Each box is bound to its flag in filter_ by reference. Toggling it leaves quick search mode
    // and refills at once, using whatever dates and client are typed at that moment.
    const auto status = [&](const char* caption, int y, bool& on) {
        auto* box = place(new QCheckBox(QString::fromUtf8(caption)), {6, y, 52, 12}, shown);
        box->setChecked(on);
        connect(box, &QCheckBox::toggled, this, [this, &on](bool checked) {
            on = checked;
            quickMode_ = false;
            refill();
        });
        return box;
    };
    c_.open = status("Abertos", 12, filter_.open);
    c_.cancelled = status("Cancelados", 26, filter_.cancelled);
    c_.finished = status("Finalizados", 40, filter_.finished);

    auto* filters = place(new QGroupBox(QStringLiteral("Filtro")), {70, 2, 276, 56});
    addLabel(QStringLiteral("Data Inicial"), {6, 14, 44, 10}, filters);
    // The dates are bound straight to filter_, so any refill uses them as typed.
    c_.from = place(new ui::VoTget(&filter_.from), {52, 12, dateWidth, 12}, filters);
    int x = 52 + dateWidth + 6;
    addLabel(QStringLiteral("Data Final"), {x, 14, 40, 10}, filters);
    c_.to = place(new ui::VoTget(&filter_.to), {x + 42, 12, dateWidth, 12}, filters);
    addLabel(QStringLiteral("Cliente"), {6, 32, 44, 10}, filters);
    const int clientWidth = ui::inputWidth(units(), gets, kClientWidth);
    c_.client = place(new ui::VoTget(&client_), {52, 30, clientWidth, 12}, filters);
    x = 52 + clientWidth + 2;
    const auto pickClient = [this] {
        registers::BUSCA_CLI(kCaller, *c_.client);
        ui::XSETFOCUS(c_.client);
    };
    c_.clientSearch = addButton({}, ui::BMPBUSCAR, {x, 29, 16, 14}, pickClient, filters);
    c_.clientSearch->setFocusPolicy(Qt::NoFocus);
    // The name field fills the group up to 270 and is display-only.
    c_.clientName = place(new ui::VoTget(&clientName_), {x + 18, 30, 270 - x - 18, 12}, filters);
    c_.clientName->setDisabledLegible(true);
    c_.filter = addButton(
        QStringLiteral("Filtrar"), ui::BMPFILTRAR, {214, 10, 56, 16}, [this] { filterNow(); },
        filters);
    for (ui::VoTget* field : {c_.from, c_.to, c_.client, c_.clientName}) field->setFont(gets);
    // The final date is checked against the initial date.
    c_.to->setCheck([this] { return registers::CHECADATAFINAL(filter_.from, filter_.to, *c_.to); });
    c_.client->setCheck(
        [this] { return registers::PEGA_NOMECLI(client_, *c_.client, *c_.clientName); });
    c_.client->setPickAction(pickClient);
    new SelectOnEntry(c_.client);

    auto* quick = place(new QGroupBox(QStringLiteral("Busca Rápida")), {350, 2, 86, 56});
    addLabel(QStringLiteral("Código:"), {6, 14, 40, 10}, quick);
    const int codeWidth = ui::inputWidth(units(), gets, kCodeWidth);
    c_.quickCode = place(new ui::VoTget(&quickCode_), {6, 28, codeWidth, 12}, quick);
    c_.quickCode->setFont(gets);
    // Leaving the quick code pads it to 10 characters, the width the search and select use.
    c_.quickCode->setCheck([this] {
        c_.quickCode->setText(
            QString::fromStdString(data::padCode(quickCode_.toStdString(), kCodeWidth)));
        return true;
    });
    c_.quickSearch = addButton(
        {}, ui::BMPBUSCAR, {8 + codeWidth, 27, 16, 14}, [this] { quickSearch(); }, quick);
}

void QuoteList::addSorting() {
    auto* box = place(new QGroupBox(QStringLiteral("Ordenado por:")), {440, 2, 100, 56});
    const char* const captions[] = {"Data", "Prazo", "Cliente", "Código"};
    // Two per row: i % 2 gives the column and i / 2 the row.
    for (int i = 0; i < 4; ++i)
        c_.sort[std::size_t(i)] = place(new QRadioButton(QString::fromUtf8(captions[i])),
                                        {6 + (i % 2) * 40, 14 + (i / 2) * 18, 40, 12}, box);
    c_.sort[0]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        connect(c_.sort[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // A toggle fires for the button turned off as well as the one turned on; only the one
            // turned on acts.
            if (!on) return;
            // The order only: the rows are selected again at the next refill.
            filter_.sort = SortChoice(i + 1);
            showSorted(station::workspace(), filter_.sort);
            c_.grid->Refresh();
        });
}

void QuoteList::addGrid() {
    const pictures::Picture total = pictures::Picture::parse(QStringLiteral("@E 999,999,999.99"));
    const auto column = [](const char* header, std::function<QString(engine::WorkArea&)> text) {
        return registers::GridColumn{QString::fromUtf8(header), std::move(text)};
    };
    // Returns a cell function that reads the given date field.
    const auto date = [](const char* field) {
        return [field](engine::WorkArea& t) {
            return pictures::formatDate(screenDate(t.date(field)));
        };
    };
    // Each text as wide as its field, so that a list opened empty still has
    // room for whole values.
    std::vector<registers::GridColumn> columns =
        registers::storedColumns("TOR", {{"Código", "ORC_Codigo"}});
    for (registers::GridColumn& c : std::vector<registers::GridColumn>{
             column("Data", date("ORC_Data")), column("Prazo", date("ORC_Prazo")),
             column("V.Total",
                    [total](engine::WorkArea& t) {
                        return pictures::formatNumber(t.number("ORC_Total"), total);
                    }),
             column("Situação", [](engine::WorkArea& t) {
                 // The status text is padded to 12 characters.
                 return RETORNASITUORC(fieldText(t, "ORC_Situ")).leftJustified(12);
             })})
        columns.push_back(std::move(c));
    // The client code and name columns come after the computed ones.
    for (registers::GridColumn& c : registers::storedColumns(
             "TOR", {{"Cód.Cli.", "ORC_CodCli"}, {"Nome do Cliente", "ORC_NomeC"}}))
        columns.push_back(std::move(c));
    c_.grid = place(registers::makeListGrid("TOR", columns), {4, 62, 596, 210});
}

void QuoteList::addButtons() {
    addSendMenu();
    struct Entry {
        const char* caption;
        QString bitmap;
        const char* permission;
        std::function<void()> action;
    };
    // Makes a button action that runs DADOS_ORC in that mode on this list.
    const auto editor = [this](QuoteMode mode) { return [this, mode] { DADOS_ORC(mode, *this); }; };
    const Entry entries[] = {
        {"Novo", ui::BMPNOVO, permission::kQuoteNew, editor(QuoteMode::Novo)},
        {"Alterar Cabec.", ui::BMPALTERAR, permission::kQuoteChangeHeader,
         editor(QuoteMode::AlterarCabec)},
        {"Continuar", ui::BMPALTERAR, permission::kQuoteContinue, editor(QuoteMode::Continuar)},
        {"Cancelar", ui::BMPEXCLUIR, permission::kQuoteCancel, editor(QuoteMode::Cancelar)},
        {"Excluir", ui::BMPEXCLUIR, permission::kQuoteDelete, editor(QuoteMode::Excluir)},
        {"Finalizar", ui::BMPTRANSFORMAR, permission::kQuoteFinish, editor(QuoteMode::Finalizar)},
        {"Consultar", ui::BMPBUSCAR, permission::kQuoteQuery, editor(QuoteMode::Consultar)},
        // The receipt of the selected quote, with this list's tables open.
        {"Imprimir", ui::BMPIMPRIMIR, permission::kQuotePrint,
         [this] {
             reports::TELA_COPIAS(reports::kQuoteReceipt, selectedCode(),
                                  QStringLiteral("Manut_ORC"));
         }},
        // The quote's document for the client, by the receipt's permission.
        {"Enviar", ui::BMPPDF, permission::kQuotePrint,
         [this] {
             ui::BitmapButton* send = button(QStringLiteral("Enviar"));
             // Opens the send menu just below the Enviar button.
             sendMenu_->popup(send->mapToGlobal(QPoint(0, send->height())));
         }},
        {"Fechar", ui::BMPFECHAR, nullptr,
         [this] {
             // Closes every table before rejecting. MANUT_ORC closes them again after exec
             // returns, so closing with Esc also ends with them closed.
             station::workspace().closeAll();
             reject();
         }},
        // Last, so that the other buttons keep their places.
        {"Copiar", ui::BMPNOVO, permission::kQuoteNew, [this] { copySelected(*this); }},
    };
    // The starting positions are 60 apart; shareOutRow then resizes the buttons and moves them
    // along the row.
    int x = 4;
    for (const Entry& e : entries) {
        auto* button = addButton(QString::fromUtf8(e.caption), e.bitmap, {x, 278, 58, 18},
                                 [this, e] { act(e.permission, e.action); });
        buttons_.push_back(button);
        x += 60;
    }
    // "Alterar Cabec." needs more room than the others.
    shareOutRow(buttons_, units().x(4), units().x(600), units().x(2));
    // Ctrl+C in the grid clicks Copiar, so its permission check still applies. The widget context
    // keeps the shortcut to the grid alone.
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), c_.grid);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, button("Copiar"), &QAbstractButton::click);
}

void QuoteList::addSendMenu() {
    sendMenu_ = new QMenu(this);
    const std::pair<const char*, reports::QuoteSending> ways[] = {
        {"Visualizar", reports::QuoteSending::Preview},
        {"Salvar PDF", reports::QuoteSending::SavePdf},
        {"E-mail", reports::QuoteSending::Email},
        {"WhatsApp", reports::QuoteSending::WhatsApp},
    };
    for (const auto& [caption, way] : ways)
        sendMenu_->addAction(QString::fromUtf8(caption), this,
                             [this, way] { reports::sendQuote(way, selectedCode(), this); });
}

ui::BitmapButton* QuoteList::button(const QString& caption) const {
    // Returns the first button with that caption, or nullptr when there is none.
    for (ui::BitmapButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void QuoteList::act(const char* permission, std::function<void()> action) {
    // A null permission means none is asked for.
    if (permission && !ui::PER_USU(station::thisStation(), QString::fromLatin1(permission), true)) return;
    action();
}

void QuoteList::showEvent(QShowEvent* event) {
    ui::TemplateDialog::showEvent(event);
    // Focus goes to the grid when it has rows, and to Novo otherwise.
    ui::XSETFOCUS(c_.grid->isEnabled() ? static_cast<QWidget*>(c_.grid) : button("Novo"));
}

void QuoteList::refill() {
    // In quick mode the single-quote search is repeated instead of the filter.
    if (quickMode_) {
        // The quote found may have been deleted meanwhile: then nothing is
        // listed rather than a quote that is gone.
        if (!fillWithQuote(station::workspace(), quickCode_)) emptySnapshot(station::workspace());
        settleAfterFilling();
        return;
    }
    // The typed client reaches the filter only here; the dates are already bound to it.
    filter_.client = client_;
    fillSnapshot(station::workspace(), filter_);
    settleAfterFilling();
}

void QuoteList::filterNow() {
    quickMode_ = false;
    refill();
}

void QuoteList::quickSearch() {
    c_.quickCode->setText(
        QString::fromStdString(data::padCode(quickCode_.toStdString(), kCodeWidth)));
    // Quick mode is set before the search. When the quote is not found, the grid is not settled
    // again.
    quickMode_ = true;
    if (!fillWithQuote(station::workspace(), quickCode_)) {
        ui::warning(QStringLiteral("Orçamento não Encontrado"), QStringLiteral("Erro"));
        return;
    }
    settleAfterFilling();
}

void QuoteList::settleAfterFilling() {
    ui::TBrowseGrid& grid = *c_.grid;
    grid.Refresh(true);
    // With rows, the grid is enabled and walked back to its top. Without rows, it is disabled and
    // the dialog is repainted.
    if (grid.KeyCount() > 0) {
        grid.setEnabled(true);
        grid.GoBottom();
        grid.GoTop();
        grid.GoUp();
        grid.GoDown();
        grid.GoLeftMost();
        grid.PageUp();
    } else {
        grid.setEnabled(false);
        update();
    }
    grid.Refresh();
}

QString QuoteList::selectedCode() {
    engine::WorkArea* snapshot = station::workspace().find("TOR");
    // Returns empty when there is no snapshot or it is past its end; openQuote treats a blank code
    // as not found.
    if (!snapshot || snapshot->eof()) return {};
    return fieldText(*snapshot, "ORC_Codigo");
}

void QuoteList::select(const QString& code) {
    if (quickMode_) {
        // The quick search shows one quote: now this one.
        quickCode_ = code;
        c_.quickCode->setText(QString::fromStdString(data::padCode(code.toStdString(), kCodeWidth)));
        refill();
    }
    engine::WorkArea* snapshot = station::workspace().find("TOR");
    if (!snapshot) return;
    // Seeks on order 1 (by code), then restores the shown order before going to the record found,
    // so the grid keeps its sort with that quote current.
    const int shown = snapshot->indexOrd();
    snapshot->setOrder(1);  // by code
    const bool found = data::seekWhole(*snapshot, code.toStdString(), kCodeWidth);
    const std::uint32_t record = snapshot->recNo();
    snapshot->setOrder(shown);
    if (found) snapshot->goTo(record);
    c_.grid->Refresh();
    // The quotes before it stay in view, with no empty rows below.
    if (found) c_.grid->ShowCurrent();
}

void QuoteList::redraw() {
    c_.grid->Refresh();
}

void QuoteList::settle() {
    // Called from the editor's done, on every close.
    c_.grid->GoTop();
    c_.grid->GoDown();
    c_.grid->GoUp();
    c_.grid->Refresh();
}

void MANUT_ORC() {
    {
        // The list lives in its own block so it is destroyed before the tables are closed.
        QuoteList list(QApplication::activeWindow());
        list.exec();
    }
    station::workspace().closeAll();
}

}  // namespace corvane::quotes
