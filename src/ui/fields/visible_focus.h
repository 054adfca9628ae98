// Screens are worked from the keyboard, so the control that Enter acts on
// (the focused button of a delete dialog, the default button of a message
// box) shows its focus frame from the moment the window opens, as if the
// user had tabbed to it, rather than only after the first Tab.
#pragma once

class QWidget;

namespace corvane::ui {

// Applies to the window each time it is shown.
void showFocusFromTheStart(QWidget* window);

}  // namespace corvane::ui
