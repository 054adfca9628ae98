// The order choice and quick search that the list screen and the pick dialog
// of a register share: two radio buttons ("Código", "Descrição"), the search
// label and box, and the search button.
#pragma once

#include "registers/register_definition.h"

#include <QObject>
#include <QString>

class QLabel;
class QRadioButton;

namespace corvane::ui {
class TBrowseGrid;
class TemplateDialog;
class VoTget;
}  // namespace corvane::ui

namespace corvane::registers {

// The data: which order, the label and the search text (blank-padded to the
// width of what is searched).
struct OrderSearchState {
    int choice = 2;  // 1 by code, 2 by description
    QString label = QStringLiteral("Descrição:");
    QString text = QString(50, QLatin1Char(' '));
};

// Sets the table's order and empties the search text to the width the order
// searches (AOPCAO).
void AOPCAO(const RegisterDefinition& definition, int choice, OrderSearchState& state);

class OrderSearchPanel : public QObject {
    Q_OBJECT
public:
    // Places the two group boxes across the top of the dialog, `width`
    // dialog units wide.
    OrderSearchPanel(const RegisterDefinition& definition, ui::TemplateDialog& dialog,
                     ui::TBrowseGrid& grid, int width, const QString& orderTitle,
                     const QString& searchTitle);

    OrderSearchState& state() { return state_; }
    ui::VoTget* searchBox() const { return searchBox_; }
    QRadioButton* radio(int choice) const { return choice == 1 ? byCode_ : byDescription_; }
    void choose(int choice);
    void search();

private:
    // A code searched is zero-padded to the code's width.
    void padCodeSearched();

    const RegisterDefinition& definition_;
    ui::TBrowseGrid& grid_;
    OrderSearchState state_;
    QLabel* label_ = nullptr;
    ui::VoTget* searchBox_ = nullptr;
    QRadioButton* byCode_ = nullptr;
    QRadioButton* byDescription_ = nullptr;
};

}  // namespace corvane::registers
