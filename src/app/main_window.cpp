#include "app/main_window.h"

namespace corvane::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Corvane Orçamentos"));
}

}  // namespace corvane::app
