// Caps Lock and Num Lock as the window system knows them. Under X11 the X
// server is asked (its keyboard extension), so the lights are right from
// the start and follow changes made in other windows. Elsewhere the lock
// modifiers that key events carry are read (Wayland sends them with every
// key); where events carry none, the lock keys seen are counted.
#pragma once

#include "app/x11_session.h"

#include <QString>

class QKeyEvent;

namespace corvane::app {

class KeyboardLights {
public:
    enum class Source { XServer, KeyEventModifiers, LockKeysSeen };

    static Source sourceFor(const QString& platformName);

    explicit KeyboardLights(Source source) : source_(source) {}

    // Every key event, once.
    void see(const QKeyEvent& event);
    LockLights current() const;

private:
    Source source_;
    LockLights seen_;
};

}  // namespace corvane::app
