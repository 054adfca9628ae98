// The keyboard-state part of the message bar: Caps Lock and Num Lock as the
// window system knows them, and the insert/overwrite mode of the input
// fields, which the Insert key switches.
#pragma once

#include "app/keyboard_lights.h"

#include <QLabel>

namespace corvane::app {

class KeyboardStateIndicator : public QLabel {
    Q_OBJECT
public:
    explicit KeyboardStateIndicator(QWidget* parent = nullptr);
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardLights lights_;
};

}  // namespace corvane::app
