#include "app/error_report/error_dialog.h"
#include "app/error_report/error_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace corvane::app {
namespace {

// Without a Qt application (an error before it was made) nothing can be
// shown: the message goes to standard error and the answer is to quit.
ErrorChoice showScreenOrPrint(const ErrorScreenRequest& request) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << request.message << '\n';
        return ErrorChoice::Quit;
    }
    return showErrorScreen(request);
}

void showStopBoxOrPrint(const std::string& message) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << message << '\n';
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Erro"),
                          QString::fromStdString(message));
}

// The windows are taken off the screen at once. No destructor runs: the
// interrupted code further down the stack still holds these objects, and the
// system frees the rest (files, locks, the display connection) at exit.
[[noreturn]] void endProgram(int exitCode) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace

ErrorReportHooks realErrorReportHooks() {
    return {&showScreenOrPrint, &showStopBoxOrPrint, &endProgram};
}

}  // namespace corvane::app
