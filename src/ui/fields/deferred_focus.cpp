#include "ui/fields/deferred_focus.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace corvane::ui {
namespace {

QPointer<QWidget> pendingTarget;

void moveFocusNow() {
    QWidget* target = pendingTarget;
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->setCursorPosition(0);
    // Cleared only now, so that whatever loses the focus to the target above
    // still sees the move as pending.
    pendingTarget = nullptr;
}

}  // namespace

void XSETFOCUS(QWidget* field) {
    pendingTarget = field;
    QTimer::singleShot(10, field, moveFocusNow);
}

bool focusMovePending() { return !pendingTarget.isNull(); }

bool focusMovePendingTo(const QWidget* field) { return field && pendingTarget == field; }

}  // namespace corvane::ui
