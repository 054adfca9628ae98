// The two page number fields of a print box ("from … to"), bound to the
// box's numbers. A number out of its bounds beeps and keeps the focus: the
// first must lie between 1 and firstLimit() (the page count, or the second
// number), the second between the first and the page count.
#pragma once

#include "ui/fields/template_dialog.h"

namespace corvane::ui {
class VoTget;
}

namespace corvane::reports {

struct PageRangeFields {
    ui::VoTget* from = nullptr;
    ui::VoTget* to = nullptr;
};

enum class FirstPageLimit { PageCount, SecondNumber };

// Places the fields and the word between them in the container at the
// dialog-unit position of the first field.
PageRangeFields addPageRangeFields(ui::TemplateDialog& dialog, QWidget* container,
                                   const QPoint& at, const QString& between, double& from,
                                   double& to, int pageCount, FirstPageLimit limit);

}  // namespace corvane::reports
