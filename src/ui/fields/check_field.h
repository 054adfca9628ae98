// A check box bound to a yes/no variable of the screen; ticking changes the
// variable, and refresh() shows it again after code changed it.
#pragma once

#include <QCheckBox>

namespace corvane::ui {

class CheckField : public QCheckBox {
    Q_OBJECT
public:
    CheckField(const QString& caption, bool* ticked, QWidget* parent = nullptr);

    void refresh();

private:
    bool* ticked_;
};

}  // namespace corvane::ui
