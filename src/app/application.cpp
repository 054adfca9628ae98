/*
 * Runs the program from start to exit. It sets up the Qt application, icon and translations, takes
 * an optional working folder from the first argument, installs the error report and registers the
 * screens, then opens the main window and runs its event loop. The error report is installed
 * before startProgram runs. The loop flag the report reads turns true only just before exec, so
 * errors during start-up end the program.
 */
#include "app/application.h"

#include "app/error_report/error_reporter.h"
#include "app/main_window.h"
#include "app/screens.h"
#include "app/startup.h"
#include "station/this_station.h"
#include "app/translations.h"
#include "app/working_folder.h"
#include "data/catalogue.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>

namespace corvane::app {

int runApplication(int argc, char** argv) {
    // Taken first, so the report's time from start counts all of start-up.
    const auto started = std::chrono::steady_clock::now();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    installToolkitTranslations();
    // The working folder is where the program starts, or the folder named on
    // the command line.
    if (argc > 1) {
        // A refused folder ends the run with exit code 1, with the reason on standard error,
        // before any window opens.
        if (const auto refusal = enterWorkingFolder(QFile::decodeName(argv[1]))) {
            std::fprintf(stderr, "corvane: %s\n", refusal->toLocal8Bit().constData());
            return 1;
        }
    }
    const QString workingFolder = QDir::currentPath();
    // Static, so the capture-less lambda below can read it.
    static bool mainLoopRunning = false;
    installErrorReport({workingFolder.toStdString(), data::kProgramVersion, started,
                        [] { return snapshotAreas(station::workspace()); }, [] { return mainLoopRunning; }});

    registerScreens();
    std::unique_ptr<MainWindow> window = startProgram(workingFolder);
    // No window means start-up was given up, and the run ends with 0.
    if (!window) return 0;
    window->openMaximised();
    mainLoopRunning = true;
    const int code = application.exec();
    // Areas still open when the loop ends are closed before the exit code is returned.
    station::workspace().closeAll();
    return code;
}

}  // namespace corvane::app
