/*
 * Keeps one process-wide workspace and one working folder, each a function-local static made on
 * first use, and opens tables by alias code through OPEN_FILES with AMB_CPATH and that folder.
 */
#include "app/station.h"

#include "app/global_settings.h"
#include "data/catalogue_files.h"

#include <QDir>

namespace corvane::app {
namespace {

QString& folder() {
    // Until setWorkingFolder is called, this is the current directory at the first call.
    static QString path = QDir::currentPath();
    return path;
}

}  // namespace

engine::Workspace& workspace() {
    static engine::Workspace areas;
    return areas;
}

const QString& workingFolder() { return folder(); }
void setWorkingFolder(const QString& path) { folder() = path; }

void openFiles(const std::vector<std::string>& codes) {
    data::OPEN_FILES(workspace(), codes, globals().AMB_CPATH.toStdString(),
                     workingFolder().toStdString());
}

}  // namespace corvane::app
