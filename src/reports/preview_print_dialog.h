// The print preview's print box: all pages, the page shown, or a range.
#pragma once

#include "ui/fields/template_dialog.h"

#include <array>
#include <vector>

class QRadioButton;

namespace corvane::ui {
class VoTget;
}

namespace corvane::reports {

class PreviewPrintDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    enum Choice { All, Current, Range };

    PreviewPrintDialog(int currentPage, int pageCount, QWidget* parent);

    // The pages the box asks for now.
    std::vector<int> pages() const;

    QRadioButton* choiceButton(Choice choice) const { return choices_[choice]; }
    ui::VoTget* fromField() const { return from_; }
    ui::VoTget* toField() const { return to_; }

private:
    int currentPage_;
    int pageCount_;
    double fromValue_ = 1;
    double toValue_;
    std::array<QRadioButton*, 3> choices_{};
    ui::VoTget* from_;
    ui::VoTget* to_;
};

}  // namespace corvane::reports
