/*
 * Sends every open or save request through chooseFile. While a ScriptedFileDialogs lives, the
 * request is recorded and answered by its function; otherwise a Qt file dialog is shown over
 * ownerWindow().
 */
#include "ui/file_dialogs.h"

#include "ui/message_box.h"

#include <QApplication>
#include <QFileDialog>

namespace corvane::ui {
namespace {

// The latest live script. Each constructor stacks over the previous one and its destructor
// restores it, so scripts must end in reverse order.
ScriptedFileDialogs* scripted = nullptr;

}  // namespace

ScriptedFileDialogs::ScriptedFileDialogs(Answerer answerer)
    : answerer_(std::move(answerer)), previous_(scripted) {
    scripted = this;
}

ScriptedFileDialogs::~ScriptedFileDialogs() { scripted = previous_; }

QString chooseFile(const FileDialogRequest& request) {
    if (scripted) {
        scripted->asked.push_back(request);
        // A script without an answerer cancels, giving an empty path.
        return scripted->answerer_ ? scripted->answerer_(request) : QString();
    }
    QWidget* parent = ownerWindow();
    const QString chosen =
        request.kind == FileDialogKind::Open
            ? QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter)
            : QFileDialog::getSaveFileName(parent, request.title, request.folder, request.filter,
                                           nullptr,
                                           request.confirmReplace
                                               ? QFileDialog::Options()
                                               : QFileDialog::DontConfirmOverwrite);
    giveBackTheKeyboard(parent);
    return chosen;
}

}  // namespace corvane::ui
