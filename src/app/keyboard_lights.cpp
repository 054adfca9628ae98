#include "app/keyboard_lights.h"

#include <QKeyEvent>

namespace corvane::app {
namespace {

// The modifier bits of X11 and of the keymaps Wayland compositors send.
constexpr quint32 kLockBit = 1u << 1;
constexpr quint32 kNumLockBit = 1u << 4;

}  // namespace

KeyboardLights::Source KeyboardLights::sourceFor(const QString& platformName) {
    if (platformName == QLatin1String("xcb")) return Source::XServer;
    if (platformName.startsWith(QLatin1String("wayland"))) return Source::KeyEventModifiers;
    return Source::LockKeysSeen;
}

void KeyboardLights::see(const QKeyEvent& event) {
    if (source_ == Source::LockKeysSeen) {
        if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return;
        if (event.key() == Qt::Key_CapsLock) seen_.caps = !seen_.caps;
        if (event.key() == Qt::Key_NumLock) seen_.num = !seen_.num;
        return;
    }
    // The X server's own events carry the same bits, kept in case it
    // cannot be asked.
    const quint32 modifiers = event.nativeModifiers();
    seen_ = {(modifiers & kLockBit) != 0, (modifiers & kNumLockBit) != 0};
}

LockLights KeyboardLights::current() const {
    if (source_ == Source::XServer) {
        if (const std::optional<LockLights> lights = x11LockLights()) return *lights;
    }
    return seen_;
}

}  // namespace corvane::app
