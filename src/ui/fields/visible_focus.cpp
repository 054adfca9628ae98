#include "ui/fields/visible_focus.h"

#include <QEvent>
#include <QWidget>

namespace corvane::ui {
namespace {

// Showing a window forgets that the keyboard moved its focus, so the mark
// is set again once the window is on its way up.
class FocusShownOnShow : public QObject {
public:
    explicit FocusShownOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

}  // namespace

void showFocusFromTheStart(QWidget* window) { new FocusShownOnShow(window); }

}  // namespace corvane::ui
