#include "ui/fields/typing_mode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace corvane::ui {

TypingMode::TypingMode(QObject* parent) : QObject(parent) { parent->installEventFilter(this); }

TypingMode& TypingMode::instance() {
    // Owned by the application, so that it goes with it.
    static QPointer<TypingMode> mode;
    if (!mode) mode = new TypingMode(QCoreApplication::instance());
    return *mode;
}

void TypingMode::setOverwrite(bool overwrite) {
    if (overwrite == overwrite_) return;
    overwrite_ = overwrite;
    emit changed(overwrite_);
}

bool TypingMode::eventFilter(QObject* watched, QEvent* event) {
    // A key press passes every widget from the focused one up to its window;
    // it is counted once, where it starts.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !key->isAutoRepeat() && watched == QApplication::focusWidget()) {
            setOverwrite(!overwrite_);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace corvane::ui
