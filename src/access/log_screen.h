// The query of the activity log: the lines of a range of dates, for
// everybody or one user.
#pragma once

#include "ui/fields/template_dialog.h"

#include <QDate>

namespace corvane::ui {
class TBrowseGrid;
class VoTget;
}  // namespace corvane::ui

namespace corvane::access {

class UserChoice;

class LogQueryScreen : public ui::TemplateDialog {
    Q_OBJECT
public:
    // Starts with no user, both dates today and an empty grid. Needs USU
    // and LOG open.
    explicit LogQueryScreen(QWidget* parent = nullptr);

    UserChoice* user() const { return user_; }
    ui::VoTget* startField() const { return startField_; }
    ui::VoTget* endField() const { return endField_; }
    ui::BitmapButton* filterButton() const { return filter_; }
    ui::TBrowseGrid* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void filter();

    QDate start_;
    QDate end_;
    UserChoice* user_;
    ui::VoTget* startField_;
    ui::VoTget* endField_;
    ui::BitmapButton* filter_;
    ui::TBrowseGrid* grid_;
};

// CONSULTA_LOG. Every table is closed when it ends.
void CONSULTA_LOG();

}  // namespace corvane::access
