#include "ui/fields/field_keys.h"

#include "ui/fields/deferred_focus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace corvane::ui {
namespace {

class KeyAction : public QObject {
public:
    KeyAction(QWidget* widget, int key, std::function<void()> action)
        : QObject(widget), key_(key), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != key_ || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // the key is the field's, not a shortcut's
            return true;
        }
        action_();
        return true;
    }

private:
    int key_;
    std::function<void()> action_;
};

// Lets the widget handle its focus-out first (its check runs there), then
// acts unless the check is sending the focus back. A widget being hidden
// (its tab page changed with Ctrl+Tab) also loses the focus "by Tab": that
// is not the user leaving it, and acting then would change the page again
// while the tab widget is still changing it.
class LeaveAction : public QObject {
public:
    LeaveAction(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (handling_ || event->type() != QEvent::FocusOut ||
            static_cast<QFocusEvent*>(event)->reason() != Qt::TabFocusReason)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isVisible()) return false;
        handling_ = true;
        QCoreApplication::sendEvent(widget, event);
        handling_ = false;
        if (!focusMovePendingTo(widget)) action_();
        return true;
    }

private:
    std::function<void()> action_;
    bool handling_ = false;
};

}  // namespace

void onKey(QWidget* widget, int key, std::function<void()> action) {
    new KeyAction(widget, key, std::move(action));
}

void onLeavingForward(QWidget* widget, std::function<void()> action) {
    new LeaveAction(widget, std::move(action));
}

}  // namespace corvane::ui
