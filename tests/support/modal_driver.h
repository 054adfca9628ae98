// Driving a modal screen from a test: the screen's exec() does not return
// until it closes, so the test's steps run from the event loop once the
// screen is up.
#pragma once

#include "support/gui_wait.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace corvane::test {

// Shows the window and waits until it is active and the focus it gives
// itself has arrived.
inline void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (waitActive(&window)) settleFocus();
}

// Runs `use` on the next modal window of type T once it is shown and active
// (so that the focus moves, and the checks of fields run, as they do for a
// user), and closes the window afterwards when `use` left it open.
template <class T>
void whenShown(std::function<void(T&)> use) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, use] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        window->activateWindow();
        if (waitActive(window)) settleFocus();
        use(*window);
        if (window->isVisible()) window->close();
    });
    timer->start();
}

// Runs the step once a visible top-level window of type T is up (a preview,
// which is no modal dialog), without waiting for it to become active.
template <class T>
void whenOpen(std::function<void(T*)> step) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<T*>(w);
            if (!window || !window->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            step(window);
            return;
        }
    });
    timer->start(1);
}

// The button of the window whose caption, without its leading blanks and
// "&", is this; nullptr when none.
inline QPushButton* buttonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text().trimmed().remove(QLatin1Char('&')) == caption) return b;
    return nullptr;
}

}  // namespace corvane::test
