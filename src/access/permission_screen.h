// The screen that grants and refuses one user's permissions, row by row.
#pragma once

#include "ui/fields/template_dialog.h"

namespace corvane::ui {
class TBrowseGrid;
}

namespace corvane::access {

class UserChoice;

class PermissionScreen : public ui::TemplateDialog {
    Q_OBJECT
public:
    // Starts with no user and an empty grid. Needs USU and PER open.
    explicit PermissionScreen(QWidget* parent = nullptr);

    UserChoice* user() const { return user_; }
    ui::TBrowseGrid* grid() const { return grid_; }
    ui::BitmapButton* changeButton() const { return change_; }

    // ALTERA_PER: the permission under the grid's cursor turned from granted
    // to refused or back.
    void flip();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // FILTRA_PER: the rows of the user shown, none without one.
    void showRowsOf(const QString& code);

    UserChoice* user_;
    ui::TBrowseGrid* grid_;
    ui::BitmapButton* change_;
};

// MANUT_PER. Every table is closed when it ends.
void MANUT_PER();

}  // namespace corvane::access
