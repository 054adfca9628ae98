/*
 * Builds the text preview's print box: a printer group showing the port, six radio choices of
 * which pages to print with the range and list fields beside them, and a copies spin box. The page
 * fields edit the dialog's own fromValue_, toValue_ and listValue_ in place, so request() only
 * reads those, the checked radio and the spin box back. Toggling any choice calls enableFields,
 * which keeps the range fields usable only under the range choice and the list field only under
 * the list choice.
 */
#include "reports/text_print_dialog.h"

#include "ui/fonts.h"
#include "reports/page_range_fields.h"
#include "ui/fields/vo_tget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace corvane::reports {

// The range starts as the whole report: fromValue_ is 1 and toValue_ is set to pageCount.
TextPrintDialog::TextPrintDialog(const QString& port, int currentPage, int pageCount,
                                 QWidget* parent)
    : TemplateDialog(QStringLiteral("Impressão"), {200, 186}, ui::fonts().OFONTEPADRAO, parent),
      currentPage_(currentPage),
      pageCount_(pageCount),
      toValue_(pageCount) {
    auto* printer = place(new QGroupBox(QStringLiteral("Impressora:")), {6, 4, 188, 26});
    addLabel(QStringLiteral("Porta.:"), {8, 11, 30, 10}, printer);
    addLabel(port, {40, 11, 140, 10}, printer);

    auto* pages = place(new QGroupBox(QStringLiteral("Páginas a Imprimir:")), {6, 34, 188, 96});
    const std::array<QString, 6> captions = {
        QStringLiteral("Tudo"),           QStringLiteral("Pagina Atual"),
        QStringLiteral("Paginas Pares"),  QStringLiteral("Paginas Impares"),
        QStringLiteral("Da Pagina"),      QStringLiteral("Paginas")};
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Buttons stack 13 units apart from y 10, so the fifth sits at 62 and the sixth at 75,
        // beside the range fields at y 61 and the list field at y 74.
        choices_[i] = place(new QRadioButton(captions[i]), {8, 10 + int(i) * 13, 68, 11}, pages);
        // The button's id is its index, the same index request() turns back into a PageChoice.
        group->addButton(choices_[i], int(i));
    }
    // Checked before the toggled signal is connected, so this triggers nothing; the enableFields
    // call at the end sets the fields' first state.
    choices_[0]->setChecked(true);

    const PageRangeFields range = addPageRangeFields(*this, pages, {78, 61}, QStringLiteral("a"),
                                                     fromValue_, toValue_, pageCount,
                                                     FirstPageLimit::PageCount);
    from_ = range.from;
    to_ = range.to;
    list_ = place(new ui::VoTget(&listValue_, QStringLiteral("@!")), {78, 74, 104, 12}, pages);
    list_->setFont(ui::fonts().OFONTEGETS);
    // idToggled fires for the button turned off and for the one turned on, so enableFields runs
    // twice per change; it only reads the buttons, so the second run gives the same result.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool) { enableFields(); });
    // A one-page report has nothing to choose from, so the whole group is disabled and "Tudo"
    // stays chosen.
    pages->setEnabled(pageCount > 1);

    auto* copies = place(new QGroupBox(QStringLiteral("Cópias:")), {6, 134, 188, 26});
    addLabel(QStringLiteral("Número de Cópias :"), {8, 11, 70, 10}, copies);
    copies_ = place(new QSpinBox, {80, 9, 40, 12}, copies);
    copies_->setRange(1, 999);
    copies_->setValue(1);

    addButton(QStringLiteral("&Ok"), ui::BMPIMPRIMIR, {60, 166, 60, 16}, [this] { accept(); });
    addButton(QStringLiteral("&Cancelar"), ui::BMPFECHAR, {128, 166, 60, 16},
              [this] { reject(); });
    enableFields();
}

void TextPrintDialog::enableFields() {
    const bool range = choices_[std::size_t(PageChoice::Range)]->isChecked();
    from_->setEnabled(range);
    to_->setEnabled(range);
    list_->setEnabled(choices_[std::size_t(PageChoice::List)]->isChecked());
}

// The group is exclusive by default, so only one button is checked and the loop leaves its index
// as the choice.
TextPrintRequest TextPrintDialog::request() const {
    TextPrintRequest request;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i]->isChecked()) request.order.choice = PageChoice(i);
    }
    request.order.current = currentPage_;
    // The fields hold doubles; int() drops any fraction toward zero.
    request.order.from = int(fromValue_);
    request.order.to = int(toValue_);
    // listValue_ starts as 30 blanks, so an untouched list field reads as empty text here.
    request.order.list = listValue_.trimmed();
    request.copies = copies_->value();
    return request;
}

}  // namespace corvane::reports
