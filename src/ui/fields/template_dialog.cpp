#include "ui/fields/template_dialog.h"

#include "ui/fields/visible_focus.h"
#include "ui/message_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace corvane::ui {

TemplateDialog::TemplateDialog(const QString& title, const QSize& sizeInUnits, const QFont& font,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      units_(font) {
    setWindowTitle(title);
    setFont(font);
    setModal(true);
    setFixedSize(units_.size(sizeInUnits));
    showFocusFromTheStart(this);
}

QLabel* TemplateDialog::addTitleLine(const QString& text, const QFont& font, int topUnits) {
    auto* line = new QLabel(text, this);
    line->setFont(font);
    line->setAlignment(Qt::AlignCenter);
    line->setGeometry(0, units_.y(topUnits), width(), QFontMetrics(font).height() + 4);
    return line;
}

QLabel* TemplateDialog::addLabel(const QString& text, const QRect& units, QWidget* container) {
    return place(new QLabel(text), units, container);
}

BitmapButton* TemplateDialog::addButton(const QString& caption, const QString& bitmapName,
                                        const QRect& units, std::function<void()> action,
                                        QWidget* container) {
    auto* button = place(new BitmapButton(caption, bitmapName), units, container);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    return button;
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    // Keys reach the dialog only when the control with the focus has no use
    // for them, so a grid or a list keeps its own arrows.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
            } else {
                focusNextChild();
            }
            return;
        case Qt::Key_Down:
            if (plain) {
                focusNextChild();
                return;
            }
            break;
        case Qt::Key_Up:
            if (plain) {
                focusPreviousChild();
                return;
            }
            break;
        default: break;
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::showEvent(QShowEvent* event) {
    if (parentWidget()) centreOver(this, parentWidget());
    QDialog::showEvent(event);
}

void TemplateDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Screens closing one right after the other (a report's output choice,
    // then its copies screen) may leave the window manager with no window
    // to give the keyboard to: the screen underneath asks for it.
    if (parentWidget()) giveBackTheKeyboard(parentWidget()->window());
}

void centreOver(QWidget* window, const QWidget* over) {
    const QRect target = over->window()->frameGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(target.center());
    window->move(frame.topLeft());
}

}  // namespace corvane::ui
