#include "ui/fields/bitmap_button.h"

#include "ui/fields/button_bitmaps.h"

namespace corvane::ui {

BitmapButton::BitmapButton(const QString& caption, const QString& bitmapName, QWidget* parent)
    : QPushButton(caption.trimmed(), parent) {
    const QPixmap bitmap = buttonBitmap(bitmapName);
    setIcon(QIcon(bitmap));
    // A site's own bitmap is shown at its own size, as it was drawn.
    setIconSize(bitmap.size());
    // Enter in a field moves to the next field, so no button is drawn as the
    // one Enter would press; Enter on the focused button presses it all the same.
    setAutoDefault(false);
}

}  // namespace corvane::ui
