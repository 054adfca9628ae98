/*
 * Carries the [DADOS] PATH value between config files: the constructor reads it (empty when
 * absent); writeInto sets it in the target file and saves, answering the reason on failure.
 */
#include "station/config/data_folder_setting.h"

#include "station/config/ini_file.h"

namespace corvane::station {

DataFolderSetting::DataFolderSetting(const std::string& configFile)
    : path_(IniFile(configFile).text("DADOS", "PATH")) {}

std::optional<std::string> DataFolderSetting::writeInto(const std::string& configFile) const {
    IniFile config(configFile);
    config.setValue("DADOS", "PATH", path_);
    if (config.save()) return std::nullopt;
    return "não foi possível gravar a pasta de dados desta estação em " + configFile;
}

}  // namespace corvane::station
