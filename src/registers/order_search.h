// The order box and quick search that a register's list screen and pick
// dialog share: one radio button per order, the search label and box, the
// search button and, on a pick dialog that has it, a second group of radio
// buttons choosing what the search looks in.
#pragma once

#include "registers/register_definition.h"

#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QRadioButton;

namespace corvane::ui {
class TBrowseGrid;
class TemplateDialog;
class VoTget;
}  // namespace corvane::ui

namespace corvane::registers {

// Which order is shown and searched, the label and the search text
// (blank-padded to the width of what is searched).
struct OrderSearchState {
    int choice = 0;        // from 1, in the order box
    int searchChoice = 0;  // from 1, in the second group; 0 without one
    QString label;
    QString text;
};

// Makes the choice's order active; without a second group its label and
// search width become the search's too (AOPCAO).
void AOPCAO(const RegisterDefinition& definition, const std::vector<OrderChoice>& choices,
            int choice, bool searchesToo, OrderSearchState& state);

class OrderSearchPanel : public QObject {
    Q_OBJECT
public:
    // Places the boxes across the top of the dialog; searches may be empty.
    OrderSearchPanel(const RegisterDefinition& definition, ui::TemplateDialog& dialog,
                     ui::TBrowseGrid& grid, const ScreenLayout& layout,
                     const std::vector<OrderChoice>& orders,
                     const std::vector<OrderChoice>& searches, int startSearch);

    // Dialog units below the boxes, where the grid may start.
    int bottom() const { return bottom_; }
    OrderSearchState& state() { return state_; }
    ui::VoTget* searchBox() const { return searchBox_; }
    QRadioButton* radio(int choice) const { return radios_.at(std::size_t(choice - 1)); }
    QRadioButton* searchRadio(int choice) const {
        return searchRadios_.at(std::size_t(choice - 1));
    }
    void choose(int choice);
    void chooseSearch(int choice);
    void search();

private:
    const OrderChoice& searched() const;
    // A code searched is zero-padded to the code's width; characters the
    // tables cannot hold are named.
    void tidySearchText();
    // In rows from (x, y) that break before passing rowWidth.
    std::vector<QRadioButton*> addRadios(ui::TemplateDialog& dialog, QWidget* box,
                                         const std::vector<OrderChoice>& choices, int x, int y,
                                         int rowWidth);

    const RegisterDefinition& definition_;
    std::vector<OrderChoice> orders_;
    std::vector<OrderChoice> searches_;
    ui::TBrowseGrid& grid_;
    OrderSearchState state_;
    int bottom_ = 0;
    QLabel* label_ = nullptr;
    ui::VoTget* searchBox_ = nullptr;
    std::vector<QRadioButton*> radios_;
    std::vector<QRadioButton*> searchRadios_;
};

}  // namespace corvane::registers
