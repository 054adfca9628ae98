// A push button with its bitmap left of the caption.
#pragma once

#include <QPushButton>

namespace corvane::ui {

class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    // bitmapName is one of the BMP names of button_bitmaps.h. The blanks
    // that captions lead with (room for the bitmap) are not needed here and
    // are dropped; an empty caption gives a bitmap-only button.
    BitmapButton(const QString& caption, const QString& bitmapName, QWidget* parent = nullptr);
};

}  // namespace corvane::ui
