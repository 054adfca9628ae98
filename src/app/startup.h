// The program's start: conventions, fonts, configuration, data version,
// settings, tables, access switches, login and the main window, in that
// order.
#pragma once

#include "app/main_window.h"

#include <QString>

#include <functional>
#include <memory>

namespace corvane::app {

struct StartupHooks {
    // The login, asked when the login switch is on; false ends the program.
    std::function<bool()> login;
    // Each line the wait box shows while the tables are made.
    std::function<void(const QString& message)> onProgress;
};

// Runs the start in the working folder and builds the main window (not yet
// shown). Nullptr when the program must end before any window opens.
std::unique_ptr<MainWindow> startProgram(const QString& workingFolder,
                                         const StartupHooks& hooks = {});

// "Corvane Informática - <site> - Telefone: <phone> - Versão:<version>".
QString footerText(const QString& version);

}  // namespace corvane::app
