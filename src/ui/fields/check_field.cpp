/*
 * Keeps a check box and its bound bool in step: refresh copies the bool in, toggling writes back.
 */
#include "ui/fields/check_field.h"

namespace corvane::ui {

CheckField::CheckField(const QString& caption, bool* ticked, QWidget* parent)
    : QCheckBox(caption, parent), ticked_(ticked) {
    refresh();
    connect(this, &QCheckBox::toggled, this, [this](bool on) { *ticked_ = on; });
}

void CheckField::refresh() { setChecked(*ticked_); }

}  // namespace corvane::ui
