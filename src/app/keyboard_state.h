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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane::app
