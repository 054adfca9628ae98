/*
 * Binds a combo box to a text buffer: refresh selects the item matching the buffer, keeping the
 * current one when none matches, and choosing writes back.
 */
#include "ui/fields/choice_box.h"

namespace corvane::ui {

ChoiceBox::ChoiceBox(QString* shown, const QStringList& items, QWidget* parent)
    : QComboBox(parent), shown_(shown) {
    addItems(items);
    refresh();
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { *shown_ = text; });
}

void ChoiceBox::refresh() {
    const int index = findText(*shown_);
    if (index >= 0) setCurrentIndex(index);
}

}  // namespace corvane::ui
