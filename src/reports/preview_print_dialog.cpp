/*
 * A print dialog with three radio choices (all pages, the page shown, a range) and the shared
 * from/to fields. pages() turns the checked choice and the field values into page numbers when it
 * is asked.
 */
#include "reports/preview_print_dialog.h"

#include "ui/fonts.h"
#include "reports/page_range_fields.h"
#include "ui/fields/vo_tget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace corvane::reports {

PreviewPrintDialog::PreviewPrintDialog(int currentPage, int pageCount, QWidget* parent)
    : TemplateDialog(QStringLiteral("Imprimir"), {180, 92}, ui::fonts().OFONTEPADRAO, parent),
      currentPage_(currentPage),
      pageCount_(pageCount),
      toValue_(pageCount) {
    auto* box = place(new QGroupBox(QStringLiteral("Páginas")), {6, 4, 168, 60});
    const std::array<QString, 3> captions = {QStringLiteral("Todas"),
                                             QStringLiteral("Página atual"),
                                             QStringLiteral("Da página")};
    auto* group = new QButtonGroup(this);
    // The buttons are made in the order of Choice and their group ids are their indices, so
    // choices_[All], choices_[Current] and choices_[Range] match the captions.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        choices_[i] = place(new QRadioButton(captions[i]), {8, 11 + int(i) * 15, 60, 11}, box);
        group->addButton(choices_[i], int(i));
    }
    choices_[All]->setChecked(true);
    const PageRangeFields range = addPageRangeFields(*this, box, {70, 40}, QStringLiteral("até"),
                                                     fromValue_, toValue_, pageCount,
                                                     FirstPageLimit::SecondNumber);
    from_ = range.from;
    to_ = range.to;
    // The range fields are usable only while "Da página" is checked. This runs on every toggle,
    // and once now while Todas is checked, so the fields start disabled.
    const auto enable = [this] {
        from_->setEnabled(choices_[Range]->isChecked());
        to_->setEnabled(choices_[Range]->isChecked());
    };
    connect(group, &QButtonGroup::idToggled, this, enable);
    enable();
    addButton(QStringLiteral("&Imprimir"), ui::BMPIMPRIMIR, {50, 70, 60, 16}, [this] { accept(); });
    addButton(QStringLiteral("&Cancelar"), ui::BMPFECHAR, {114, 70, 60, 16}, [this] { reject(); });
}

std::vector<int> PreviewPrintDialog::pages() const {
    std::vector<int> pages;
    if (choices_[Current]->isChecked()) return {currentPage_};
    // Todas and a range share the clamping below: range 3 to 9 in a 5-page report gives 3, 4, 5,
    // and a first number above the second gives no pages.
    const int from = choices_[Range]->isChecked() ? int(fromValue_) : 1;
    const int to = choices_[Range]->isChecked() ? int(toValue_) : pageCount_;
    for (int p = std::max(1, from); p <= std::min(to, pageCount_); ++p) pages.push_back(p);
    return pages;
}

}  // namespace corvane::reports
