#include "app/application.h"

#include "app/main_window.h"

#include <QApplication>

namespace corvane::app {

int runApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    MainWindow window;
    window.showMaximized();
    return application.exec();
}

}  // namespace corvane::app
