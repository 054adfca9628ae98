/*
 * Keeps one insert/overwrite flag for the whole program and flips it when Insert is pressed, by
 * filtering events on the application object. instance creates the object on its first call, and
 * setOverwrite announces a change through changed.
 */
#include "ui/fields/typing_mode.h"

#include "ui/fields/key_origin.h"

#include <QKeyEvent>
#include <QPointer>

namespace corvane::ui {

// A filter on the application object receives events sent to every object, so the Insert key is
// seen whichever widget has the focus.
TypingMode::TypingMode(QObject* parent) : QObject(parent) { parent->installEventFilter(this); }

TypingMode& TypingMode::instance() {
    // Owned by the application, so that it goes with it.
    static QPointer<TypingMode> mode;
    // QPointer turns null if the application deletes the object, so a later call makes a new one.
    if (!mode) mode = new TypingMode(QCoreApplication::instance());
    return *mode;
}

void TypingMode::setOverwrite(bool overwrite) {
    if (overwrite == overwrite_) return;
    overwrite_ = overwrite;
    emit changed(overwrite_);
}

bool TypingMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Insert and other chords are excluded, while the keypad flag alone still counts; an
        // auto-repeated press is ignored, so holding Insert toggles once.
        if (key->key() == Qt::Key_Insert && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !key->isAutoRepeat() && isWhereKeysStart(watched)) {
            setOverwrite(!overwrite_);
        }
    }
    // The key is never consumed, so the focused widget still receives Insert.
    return QObject::eventFilter(watched, event);
}

}  // namespace corvane::ui
