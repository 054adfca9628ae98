/*
 * Creates the named folder if needed and makes it the process's current directory. It answers a
 * reason on failure and nothing on success.
 */
#include "app/working_folder.h"

#include <QFile>

#include <filesystem>

namespace corvane::app {

std::optional<QString> enterWorkingFolder(const QString& folder) {
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Success is judged by is_directory. When that fails with no error set, the reason given is
    // that a file already holds the name.
    if (!std::filesystem::is_directory(path)) {
        const QString reason = error ? QString::fromLocal8Bit(error.message())
                                     : QStringLiteral("existe um arquivo com esse nome");
        return QStringLiteral("não foi possível criar a pasta de trabalho %1 (%2)")
            .arg(folder, reason);
    }
    // current_path sets or clears the same error_code, so an earlier value cannot leak into this
    // check.
    std::filesystem::current_path(path, error);
    if (error) {
        return QStringLiteral("não foi possível entrar na pasta de trabalho %1 (%2)")
            .arg(folder, QString::fromLocal8Bit(error.message()));
    }
    return std::nullopt;
}

}  // namespace corvane::app
