// Keys a field answers besides typing (F5 for its pick dialog, F7 …), and
// what a screen does when a field is left forward, for any kind of input.
#pragma once

#include <functional>

class QWidget;

namespace corvane::ui {

// The key, pressed without modifiers in the widget, runs the action instead
// of reaching the widget.
void onKey(QWidget* widget, int key, std::function<void()> action);

// Runs the action each time the focus leaves the widget forward (Tab, Enter,
// Down) and the widget lets it go: after its own check has accepted.
void onLeavingForward(QWidget* widget, std::function<void()> action);

}  // namespace corvane::ui
