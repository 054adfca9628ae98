#include "ui/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace corvane::ui {
namespace {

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
        return scripted->answerer_ ? scripted->answerer_(request) : QString();
    }
    QWidget* parent = QApplication::activeWindow();
    if (request.kind == FileDialogKind::Open)
        return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
    return QFileDialog::getSaveFileName(
        parent, request.title, request.folder, request.filter, nullptr,
        request.confirmReplace ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

}  // namespace corvane::ui
