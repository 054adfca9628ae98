// The open and save file dialogs. Every one goes through chooseFile, so that
// tests can answer them (and see what was asked) without a person.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace corvane::ui {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind;
    QString title;
    QString folder;  // where it starts
    QString filter;  // "*.zip"
    // A save dialog asks before an existing file is chosen; off for a
    // caller that asks its own question.
    bool confirmReplace = true;
};

// The file the user chose; empty when cancelled.
QString chooseFile(const FileDialogRequest& request);

// While alive, dialogs are not shown: each is recorded and answered by the
// function (by default: cancelled).
class ScriptedFileDialogs {
public:
    using Answerer = std::function<QString(const FileDialogRequest&)>;
    explicit ScriptedFileDialogs(Answerer answerer = {});
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    std::vector<FileDialogRequest> asked;

private:
    Answerer answerer_;
    ScriptedFileDialogs* previous_;
    friend QString chooseFile(const FileDialogRequest&);
};

}  // namespace corvane::ui
