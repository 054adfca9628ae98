/*
 * Builds a print box's "from … to" pair of numeric fields, bound to the caller's two doubles, and
 * attaches a bounds check to each that beeps on a number out of range.
 */
#include "reports/page_range_fields.h"

#include "ui/fonts.h"
#include "ui/fields/vo_tget.h"

#include <QApplication>

namespace corvane::reports {
namespace {

// Refuses with a beep what is out of bounds.
bool within(double value, double low, double high) {
    // Both ends are inclusive, so a value equal to a bound passes.
    if (value >= low && value <= high) return true;
    QApplication::beep();
    return false;
}

}  // namespace

PageRangeFields addPageRangeFields(ui::TemplateDialog& dialog, QWidget* container,
                                   const QPoint& at, const QString& between, double& from,
                                   double& to, int pageCount, FirstPageLimit limit) {
    const QString picture = QStringLiteral("@K 99999");
    PageRangeFields fields;
    fields.from = dialog.place(new ui::VoTget(&from, picture), {at.x(), at.y(), 30, 12}, container);
    dialog.addLabel(between, {at.x() + 34, at.y() + 2, 14, 10}, container);
    fields.to = dialog.place(new ui::VoTget(&to, picture), {at.x() + 50, at.y(), 30, 12}, container);
    for (ui::VoTget* field : {fields.from, fields.to}) field->setFont(ui::fonts().OFONTEGETS);
    // The checks hold references to from and to, so both must outlive the fields; with
    // SecondNumber, from 5 and to 3 fails because 5 > 3.
    fields.from->setCheck([&from, &to, pageCount, limit] {
        return within(from, 1, limit == FirstPageLimit::PageCount ? pageCount : to);
    });
    fields.to->setCheck([&from, &to, pageCount] { return within(to, from, pageCount); });
    return fields;
}

}  // namespace corvane::reports
