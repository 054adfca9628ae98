// Moving the keyboard focus after the current event rather than inside it:
// a check that refuses a field runs while the focus is leaving it, and a
// message box may be up, so the focus can only be put back afterwards.
#pragma once

class QWidget;

namespace corvane::ui {

// Gives the field the focus 10 ms from now, its caret at the first position.
// When called again before then, the latest field wins.
void XSETFOCUS(QWidget* field);

// True between XSETFOCUS and the moment the focus arrives. Fields that lose
// the focus in that time do not run their checks: they only had it in passing.
bool focusMovePending();
// True while the pending move is to this widget (a check sending the focus
// back to its own field).
bool focusMovePendingTo(const QWidget* field);

}  // namespace corvane::ui
