// "Error.log" shown inside the program, for desktops that have no program
// set up to open text files.
#pragma once

#include <QDialog>

namespace corvane::app {

class LogViewer : public QDialog {
    Q_OBJECT
public:
    // Read-only; a file that cannot be read says so in place of its text.
    LogViewer(const QString& path, QWidget* parent);
};

}  // namespace corvane::app
