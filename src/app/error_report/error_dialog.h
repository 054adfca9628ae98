// The modal error screen: the message, the calls that led to it, and the
// user's choice between ending the program, retrying and going on.
#pragma once

#include "app/error_report/error_screen.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace corvane::app {

class ErrorDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the file in a program of the desktop; false when there is none
    // to open it with, and the file is then shown inside the program.
    using FileOpener = std::function<bool(const QString& path)>;

    ErrorDialog(const ErrorScreenRequest& request, FileOpener openFile, QWidget* parent = nullptr);

    // Quit until another button is chosen: Esc and the close box end here.
    ErrorChoice choice() const { return choice_; }

private:
    QPushButton* addChoice(const QString& text, ErrorChoice choice);

    ErrorChoice choice_ = ErrorChoice::Quit;
    QHBoxLayout* buttons_ = nullptr;
};

// Opens the file in the desktop's editor for its type (a text editor for
// "Error.log"); false when the desktop has no way to.
bool openWithDesktop(const QString& path);

// Shows the screen over the active window and waits for the answer.
ErrorChoice showErrorScreen(const ErrorScreenRequest& request);

}  // namespace corvane::app
