// The keyboard-state part of the message bar: Caps Lock and Num Lock as the
// keyboard's lights show them, and the insert/overwrite mode that the Insert
// key toggles.
#pragma once

#include <QLabel>

namespace corvane::app {

class KeyboardStateIndicator : public QLabel {
    Q_OBJECT
public:
    explicit KeyboardStateIndicator(QWidget* parent = nullptr);
    void refresh();

    // Insert mode for the whole program (typing inserts rather than
    // overwrites); the Insert key toggles it.
    static bool insertMode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane::app
