// Waiting in a GUI test for what the next step needs, never for a fixed
// time: on a busy machine a timer of the program fires late and a window
// comes up late, so a pause that is long enough on a quiet machine is not on
// a loaded one.
#pragma once

#include "ui/fields/deferred_focus.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::test {

// How long a wait may last before the test gives up on it: far beyond any
// step on the busiest machine, so that only a fault runs into it.
constexpr int kPatienceMs = 30000;

// Waits, with the events running, until the condition holds; false when it
// never did.
template <class Condition>
bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, kPatienceMs);
}

// Waits until the window is the active one. QTest::qWaitForWindowActive is
// no such wait for a dialog over another window: it counts the dialog as
// active as soon as the window under it is, before the dialog has taken over.
inline bool waitActive(const QWidget* window) {
    return waitUntil([window] { return QApplication::activeWindow() == window; });
}

// Waits until the focus that a screen moves after the current event has
// arrived: a check that refused its field, a screen putting its first field
// forward when it opens.
inline void settleFocus() {
    EXPECT_TRUE(waitUntil([] { return !ui::focusMovePending(); })) << "a focus move never came";
}

}  // namespace corvane::test
