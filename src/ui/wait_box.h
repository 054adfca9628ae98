// A modal box that shows what a long task is doing while it runs.
#pragma once

#include <QDialog>

class QLabel;

namespace corvane::ui {

class WaitBox : public QDialog {
    Q_OBJECT
public:
    WaitBox(const QString& title, const QString& message, QWidget* parent = nullptr);
    // Replaces the message line and lets the screen repaint.
    void setMessage(const QString& message);

private:
    QLabel* message_;
};

}  // namespace corvane::ui
