/*
 * Keeps a modal progress dialog painted while the interface thread is busy. Each setValue stores
 * the clamped percent and pumps events, without user input, when the bar moved or 40 ms have
 * passed. Closing and Esc are ignored.
 */
#include "ui/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui {
namespace {

// Often enough for the bar to look alive, seldom enough to cost nothing.
constexpr qint64 kRepaintEveryMs = 40;

}  // namespace

ProgressWindow::ProgressWindow(const QString& title, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      bar_(new QProgressBar(this)) {
    setWindowTitle(title);
    setModal(true);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(bar_);
    show();
    // Also starts the timer that setValue reads.
    repaintNow();
}

void ProgressWindow::setValue(int percent) {
    percent = std::clamp(percent, 0, 100);
    const bool moved = percent != bar_->value();
    bar_->setValue(percent);
    if (moved || sinceRepaint_.elapsed() >= kRepaintEveryMs) repaintNow();
}

int ProgressWindow::value() const { return bar_->value(); }

void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void ProgressWindow::repaintNow() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceRepaint_.restart();
}

}  // namespace corvane::ui
