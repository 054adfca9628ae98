// An application-wide event filter sees a key event at every widget it
// passes on its way up to the window; it starts at the focused widget, or
// at the active window when nothing has the focus.
#pragma once

#include <QApplication>
#include <QWidget>

namespace corvane::ui {

inline bool isWhereKeysStart(const QObject* watched) {
    const QWidget* start = QApplication::focusWidget();
    if (!start) start = QApplication::activeWindow();
    return start && watched == start;
}

}  // namespace corvane::ui
