/*
 * Builds and runs the order box and quick search of a register screen. The constructor measures
 * radio captions to size one or two group boxes. It also fills OrderSearchState with the start
 * order and search label and wires the radios to choose and chooseSearch. Choosing an order makes
 * it active on the table through AOPCAO, and with a second group the search target is chosen
 * separately. search tidies the typed text, then either soft-seeks through BUSCA or tries an exact
 * seek over one or more orders, warning when nothing matches.
 */
#include "registers/order_search.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "registers/field_checks.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <optional>

namespace corvane::registers {
namespace {

// Dialog units a radio button needs for its caption.
int radioWidth(const QString& caption) { return int(caption.size()) * 4 + 16; }

// Height of one row of radio buttons in dialog units, also the step between stacked rows.
constexpr int kRadioRow = 12;

// Width of all choices laid on one row, used when the order box stands alone.
int radiosWidth(const std::vector<OrderChoice>& choices) {
    int width = 0;
    for (const OrderChoice& c : choices) width += radioWidth(c.caption);
    return width;
}

// Width of the widest choice, used when the order box stacks its choices one per row.
int widestRadio(const std::vector<OrderChoice>& choices) {
    int width = 0;
    for (const OrderChoice& c : choices) width = std::max(width, radioWidth(c.caption));
    return width;
}

// Rows the choices take when broken before passing rowWidth.
int radioRows(const std::vector<OrderChoice>& choices, int rowWidth) {
    // With widths 40, 48 and 40 and rowWidth 100, 40+48 fills the first row and 40 starts a
    // second, giving 2. A choice wider than rowWidth still gets a row of its own, since a break
    // needs x > 0.
    int rows = 1, x = 0;
    for (const OrderChoice& c : choices) {
        if (x > 0 && x + radioWidth(c.caption) > rowWidth) {
            ++rows;
            x = 0;
        }
        x += radioWidth(c.caption);
    }
    return rows;
}

void showSearchOf(const OrderChoice& c, OrderSearchState& state) {
    state.label = c.label;
    // The search text is reset to blanks of the target's width, so changing the target discards
    // what was typed.
    state.text = QString(c.searchWidth, QLatin1Char(' '));
}

}  // namespace

void AOPCAO(const RegisterDefinition& d, const std::vector<OrderChoice>& choices, int choice,
            bool searchesToo, OrderSearchState& state) {
    // Choices count from 1; at() throws on a choice outside the list.
    const OrderChoice& c = choices.at(std::size_t(choice - 1));
    // Without an open table only the state changes.
    if (engine::WorkArea* table = station::workspace().area(d.alias)) table->setOrder(c.order);
    state.choice = choice;
    if (searchesToo) showSearchOf(c, state);
}

OrderSearchPanel::OrderSearchPanel(const RegisterDefinition& d, ui::TemplateDialog& dialog,
                                   ui::TBrowseGrid& grid, const ScreenLayout& layout,
                                   const std::vector<OrderChoice>& orders,
                                   const std::vector<OrderChoice>& searches, int startSearch)
    : QObject(&dialog), definition_(d), orders_(orders), searches_(searches), grid_(grid) {
    const int width = layout.size.width();
    const bool twoGroups = !searches_.empty();
    // Beside a second group the order box stacks its choices, leaving the
    // search box room for its own rows of them.
    const int orderWidth = (twoGroups ? widestRadio(orders_) : radiosWidth(orders_)) + 8;
    // The search box takes the rest of the width, and its radio rows are counted against that
    // width less 8 units of margin.
    const int searchX = orderWidth + 8, searchWidth = width - searchX - 4;
    const int searchRows = twoGroups ? radioRows(searches_, searchWidth - 8) : 0;
    // Beside searches, the order box needs 14 units plus one row per order, and the search box
    // needs 12 plus its radio rows plus 19 for the search line. For example, 3 orders and 1 search
    // row give max(50, 43) = 50. Alone, the box is 30 units high.
    const int boxHeight =
        twoGroups ? std::max(14 + int(orders_.size()) * kRadioRow, 12 + searchRows * kRadioRow + 19)
                  : 30;
    bottom_ = 2 + boxHeight;

    auto* order = dialog.place(new QGroupBox(layout.orderTitle), {4, 2, orderWidth, boxHeight});
    // Alone, the orders run across one row broken at orderWidth. Beside searches, rowWidth 0 makes
    // every choice after the first break, so each gets its own row.
    radios_ = addRadios(dialog, order, orders_, 4, twoGroups ? 12 : 14, twoGroups ? 0 : orderWidth);

    auto* box = dialog.place(new QGroupBox(layout.searchTitle), {searchX, 2, searchWidth, boxHeight});
    if (twoGroups) searchRadios_ = addRadios(dialog, box, searches_, 4, 12, searchWidth - 8);
    // The label, box and button line sits 17 units above the group boxes' bottom edge.
    const int row = boxHeight - 17;
    state_.choice = d.startOrder;
    // Without searches, searchChoice stays 0, so searched() falls back to the order choice, and
    // the label and blank text follow it.
    state_.searchChoice = twoGroups ? startSearch : 0;
    showSearchOf(searched(), state_);
    label_ = dialog.addLabel(state_.label, {6, row + 2, 70, 10}, box);
    searchBox_ =
        dialog.place(new ui::VoTget(&state_.text), {78, row, searchWidth - 110, 12}, box);
    searchBox_->setFont(ui::fonts().OFONTEGETS);
    // The text is tidied when the box is checked, and the check never refuses.
    searchBox_->setCheck([this] {
        tidySearchText();
        return true;
    });
    dialog.addButton({}, ui::BMPBUSCAR, {searchWidth - 28, row - 2, 20, 15}, [this] { search(); },
                     box);

    // The start radios are checked before toggled is connected, so setting them does not run
    // choose or chooseSearch.
    radio(state_.choice)->setChecked(true);
    for (std::size_t i = 0; i < radios_.size(); ++i)
        connect(radios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) choose(int(i) + 1);
        });
    if (twoGroups) {
        searchRadio(state_.searchChoice)->setChecked(true);
        for (std::size_t i = 0; i < searchRadios_.size(); ++i)
            connect(searchRadios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) chooseSearch(int(i) + 1);
            });
    }
}

std::vector<QRadioButton*> OrderSearchPanel::addRadios(ui::TemplateDialog& dialog, QWidget* box,
                                                       const std::vector<OrderChoice>& choices,
                                                       int x, int y, int rowWidth) {
    std::vector<QRadioButton*> radios;
    int left = x;
    for (const OrderChoice& c : choices) {
        if (left > x && left - x + radioWidth(c.caption) > rowWidth) {
            left = x;
            y += kRadioRow;
        }
        radios.push_back(
            dialog.place(new QRadioButton(c.caption), {left, y, radioWidth(c.caption), 12}, box));
        left += radioWidth(c.caption);
    }
    return radios;
}

const OrderChoice& OrderSearchPanel::searched() const {
    return state_.searchChoice ? searches_.at(std::size_t(state_.searchChoice - 1))
                               : orders_.at(std::size_t(state_.choice - 1));
}

void OrderSearchPanel::choose(int choice) {
    // Checking the radio first keeps the buttons in step when choose is called from code.
    // Re-choosing the current order does nothing more.
    radio(choice)->setChecked(true);
    if (state_.choice == choice) return;
    // Only without a second group does the order also set the search label and width. The box is
    // then given the new blank text.
    const bool searchesToo = searches_.empty();
    AOPCAO(definition_, orders_, choice, searchesToo, state_);
    if (searchesToo) {
        label_->setText(state_.label);
        searchBox_->setText(state_.text);  // the box takes the new width too
    }
    // The grid is refreshed in the newly active order.
    grid_.Refresh();
}

void OrderSearchPanel::chooseSearch(int choice) {
    searchRadio(choice)->setChecked(true);
    if (state_.searchChoice == choice) return;
    state_.searchChoice = choice;
    showSearchOf(searched(), state_);
    label_->setText(state_.label);
    searchBox_->setText(state_.text);
}

void OrderSearchPanel::tidySearchText() {
    keepStorable(state_.text, *searchBox_);
    const int padding = searched().codePadding;
    // A padding of zero marks a target that is not a code, whose text stays as typed apart from
    // the storable check.
    if (padding == 0) return;
    state_.text = QString::fromStdString(data::padCode(state_.text.toStdString(), padding));
    searchBox_->refresh();
}

void OrderSearchPanel::search() {
    // The button may be pressed without leaving the box.
    tidySearchText();
    const OrderChoice& c = searched();
    engine::WorkArea* table = station::workspace().area(definition_.alias);
    if (!table) return;
    // The order shown is remembered before the search changes it.
    const int shown = table->indexOrd();
    // With a second group the order shown comes back at the end, and the
    // grid is refreshed in it then.
    const bool restores = !searches_.empty();
    // The search and the rows the grid shows after it are read as one
    // batch, ended while a message is shown.
    std::optional<engine::ReadBatch> batch(std::in_place, table);
    if (c.notFound.isEmpty()) {
        // BUSCA soft-seeks and leaves the table in c.order, and it refreshes the grid itself.
        BUSCA(definition_.alias, c.order, state_.text, grid_);
    } else {
        // The target's own order is tried first, then each of alsoOrders in turn. The first exact
        // match by data::seekWhole over searchWidth characters stops the loop, leaving the table
        // there in that order.
        std::vector<int> orders = {c.order};
        orders.insert(orders.end(), c.alsoOrders.begin(), c.alsoOrders.end());
        // The record number is taken before any order is tried, so a failed search can return to
        // it.
        const std::uint32_t before = table->recNo();
        bool found = false;
        for (const int order : orders) {
            table->setOrder(order);
            table->goTop();
            if ((found = data::seekWhole(*table, state_.text.toStdString(),
                                         std::size_t(c.searchWidth))))
                break;
        }
        if (!found) {
            // Nothing found: the list stays on the record it stood on.
            table->goTo(before);
            batch.reset();
            ui::warning(c.notFound, QStringLiteral("Erro"));
            // A fresh batch is started on the same table for the refresh that follows the warning.
            batch.emplace(table);
        }
        // Without a second group, the grid is refreshed in whichever order found the record, or in
        // the last order tried when none did.
        if (!restores) grid_.Refresh();
    }
    // The grid keeps the record.
    if (restores) {
        table->setOrder(shown);
        grid_.Refresh();
    }
}

}  // namespace corvane::registers
