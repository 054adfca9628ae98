/*
 * Gives advice only for a corruption error that names a file, placing just the file's name,
 * without its folder, into a fixed Portuguese text. Every other error gets an empty string, and
 * the screen then shows no advice.
 */
#include "app/error_report/error_advice.h"

#include <filesystem>

namespace corvane::app {

std::string adviceFor(const engine::EngineError& error) {
    if (error.generalCode != engine::EG_CORRUPTION || error.fileName.empty()) return {};
    const std::string file = std::filesystem::path(error.fileName).filename().string();
    return "O arquivo " + file +
           " está danificado e seus dados não podem ser usados como estão. É preciso restaurar "
           "o último backup (Utilitários > Restaura Backup) ou reindexar os arquivos "
           "(Utilitários > Reeindexar) antes de continuar.";
}

}  // namespace corvane::app
