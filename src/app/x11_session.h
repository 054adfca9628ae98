// What only the X server can tell, asked through Qt's connection to it.
// Every answer is empty when the program does not run under X11.
#pragma once

#include <optional>

namespace corvane::app {

struct LockLights {
    bool caps = false;
    bool num = false;
    bool operator==(const LockLights&) const = default;
};

// The locked Caps Lock and Num Lock of the core keyboard (X keyboard
// extension), whether or not the keyboard has lights to show them.
std::optional<LockLights> x11LockLights();

// Whether a window manager runs (one that follows the extended window
// manager hints, as every current one does).
std::optional<bool> x11WindowManagerRunning();

}  // namespace corvane::app
