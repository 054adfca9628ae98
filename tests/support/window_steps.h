// Steps a GUI test (or a timed run) takes once a window has come up: modal
// screens and previews run their own event loops, so the test's step is
// queued to run from inside them.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace corvane::test {

// Runs the step once the active modal window has this title, with that
// window active (the keyboard focus moves only inside the active window).
inline void whenShown(const QString& title, std::function<void(QWidget*)> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, title, step] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window->windowTitle() != title) return;
        poll->stop();
        poll->deleteLater();
        window->activateWindow();
        const QDeadlineTimer deadline(500);
        while (!window->isActiveWindow() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        step(window);
    });
    poll->start(10);
}

// Runs the step once a visible top-level window of this class is up.
template <class Window>
void whenOpen(std::function<void(Window*)> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(w);
            if (!window || !window->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            step(window);
            return;
        }
    });
    poll->start(1);
}

}  // namespace corvane::test
