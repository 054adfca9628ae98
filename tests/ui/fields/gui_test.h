// Base of the widget tests: each must leave no window behind, or the next
// test would find a stray window active.
#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::ui::test {

class GuiTest : public ::testing::Test {
protected:
    // Runs after the test's own members, so its windows are gone by now.
    ~GuiTest() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QWidgetList left = QApplication::topLevelWidgets();
        EXPECT_TRUE(left.isEmpty()) << left.size() << " window(s) left, the first a "
                                    << left.value(0)->metaObject()->className();
    }
};

}  // namespace corvane::ui::test
