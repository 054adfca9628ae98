#include "registers/order_search.h"

#include "registers/field_checks.h"
#include "app/fonts.h"
#include "app/station.h"
#include "data/record_helpers.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace corvane::registers {

void AOPCAO(const RegisterDefinition& d, int choice, OrderSearchState& state) {
    if (engine::WorkArea* table = app::workspace().area(d.alias)) table->setOrder(choice);
    state.choice = choice;
    state.label = choice == 1 ? QStringLiteral("Código:") : QStringLiteral("Descrição:");
    state.text = QString(choice == 1 ? d.codeWidth : 50, QLatin1Char(' '));
}

OrderSearchPanel::OrderSearchPanel(const RegisterDefinition& d, ui::TemplateDialog& dialog,
                                   ui::TBrowseGrid& grid, int width, const QString& orderTitle,
                                   const QString& searchTitle)
    : QObject(&dialog), definition_(d), grid_(grid) {
    auto* order = dialog.place(new QGroupBox(orderTitle), {4, 2, 112, 30});
    byCode_ = dialog.place(new QRadioButton(QStringLiteral("Código")), {8, 14, 46, 12}, order);
    byDescription_ =
        dialog.place(new QRadioButton(QStringLiteral("Descrição")), {56, 14, 52, 12}, order);
    byDescription_->setChecked(true);

    const int searchWidth = width - 124;
    auto* box = dialog.place(new QGroupBox(searchTitle), {120, 2, searchWidth, 30});
    label_ = dialog.addLabel(state_.label, {6, 15, 44, 10}, box);
    searchBox_ = dialog.place(new ui::VoTget(&state_.text), {50, 13, searchWidth - 80, 12}, box);
    searchBox_->setFont(app::fonts().OFONTEGETS);
    searchBox_->setCheck([this] {
        padCodeSearched();
        return true;
    });
    dialog.addButton({}, ui::BMPBUSCAR, {searchWidth - 26, 11, 20, 15}, [this] { search(); }, box);

    connect(byCode_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) choose(1);
    });
    connect(byDescription_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) choose(2);
    });
}

void OrderSearchPanel::choose(int choice) {
    radio(choice)->setChecked(true);
    if (state_.choice == choice) return;
    AOPCAO(definition_, choice, state_);
    label_->setText(state_.label);
    searchBox_->setText(state_.text);  // the box takes the new width too
    grid_.Refresh();
}

void OrderSearchPanel::padCodeSearched() {
    if (state_.choice != 1) return;
    state_.text =
        QString::fromStdString(data::padCode(state_.text.toStdString(), definition_.codeWidth));
    searchBox_->refresh();
}

void OrderSearchPanel::search() {
    // The button may be pressed without leaving the box.
    padCodeSearched();
    BUSCA(definition_.alias, state_.choice, state_.text, grid_);
}

}  // namespace corvane::registers
