// A small modal window with a progress bar from 0 to 100, shown while a long
// task runs in the interface thread.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QProgressBar;

namespace corvane::ui {

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Shown at once.
    explicit ProgressWindow(const QString& title, QWidget* parent = nullptr);

    // Moves the bar and lets the screen repaint (the user's input waits:
    // the task is running).
    void setValue(int percent);
    int value() const;

protected:
    // The task ends the window, not the user.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void repaintNow();

    QProgressBar* bar_;
    QElapsedTimer sinceRepaint_;
};

}  // namespace corvane::ui
