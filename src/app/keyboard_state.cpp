/*
 * Shows CAPS, NUM and INS or OVR in the message bar. An application-wide event filter feeds key
 * events to KeyboardLights and redraws, and TypingMode's changed signal redraws for the Insert
 * key.
 */
#include "app/keyboard_state.h"

#include "ui/fields/key_origin.h"
#include "ui/fields/typing_mode.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <cstring>

namespace corvane::app {

KeyboardStateIndicator::KeyboardStateIndicator(QWidget* parent)
    : QLabel(parent), lights_(KeyboardLights::sourceFor(QGuiApplication::platformName())) {
    qApp->installEventFilter(this);
    connect(&ui::TypingMode::instance(), &ui::TypingMode::changed, this,
            &KeyboardStateIndicator::refresh);
    refresh();
}

void KeyboardStateIndicator::refresh() {
    const auto mark = [](bool on, const char* name) {
        // A light that is off is replaced by as many spaces as its name, so the text keeps its
        // width: with Caps off it reads "     NUM INS".
        return on ? QString::fromLatin1(name) : QString(int(std::strlen(name)), QLatin1Char(' '));
    };
    const LockLights lights = lights_.current();
    setText(mark(lights.caps, "CAPS") + QLatin1Char(' ') + mark(lights.num, "NUM") +
            QLatin1Char(' ') +
            (ui::TypingMode::instance().overwrite() ? QStringLiteral("OVR") : QStringLiteral("INS")));
}

bool KeyboardStateIndicator::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Only events at the object where ui::isWhereKeysStart holds are passed on, so each key event
    // reaches see() once. The event is never consumed.
    if (key && ui::isWhereKeysStart(watched)) {
        lights_.see(*static_cast<QKeyEvent*>(event));
        refresh();
    }
    return QLabel::eventFilter(watched, event);
}

}  // namespace corvane::app
