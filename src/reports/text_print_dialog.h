// The text preview's print box "Impressão": the port, which pages, how many
// copies.
#pragma once

#include "reports/page_choice.h"
#include "ui/fields/template_dialog.h"

#include <array>

class QRadioButton;
class QSpinBox;

namespace corvane::ui {
class VoTget;
}

namespace corvane::reports {

// The box's answer: the pages as a PageOrder, and the copies, 1 to 999 as the spin box allows.
struct TextPrintRequest {
    PageOrder order;
    int copies = 1;
};

class TextPrintDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    TextPrintDialog(const QString& port, int currentPage, int pageCount, QWidget* parent);

    // What the box holds now.
    TextPrintRequest request() const;

    QRadioButton* choiceButton(PageChoice choice) const {
        return choices_[std::size_t(choice)];
    }
    ui::VoTget* fromField() const { return from_; }
    ui::VoTget* toField() const { return to_; }
    ui::VoTget* listField() const { return list_; }
    QSpinBox* copiesField() const { return copies_; }

private:
    void enableFields();

    // Not editable in the box; request() copies it into the order unchanged.
    int currentPage_;
    int pageCount_;
    // Storage the page fields edit in place, read back by request().
    double fromValue_ = 1;
    double toValue_;
    // Thirty blanks to start; request() trims them off.
    QString listValue_ = QString(30, QLatin1Char(' '));
    // Indexed by PageChoice, in the order of the captions.
    std::array<QRadioButton*, 6> choices_{};
    ui::VoTget* from_;
    ui::VoTget* to_;
    ui::VoTget* list_;
    QSpinBox* copies_;
};

}  // namespace corvane::reports
