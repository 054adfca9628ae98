/*
 * Shows a modal box with one message line. It pumps the event loop at construction and after each
 * setMessage, so the text appears while the caller keeps the thread.
 */
#include "ui/wait_box.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::ui {

WaitBox::WaitBox(const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      message_(new QLabel(message, this)) {
    setWindowTitle(title);
    setModal(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(message_);
    show();
    // Unlike ProgressWindow, this also delivers user input.
    QApplication::processEvents();
}

void WaitBox::setMessage(const QString& message) {
    message_->setText(message);
    QApplication::processEvents();
}

}  // namespace corvane::ui
