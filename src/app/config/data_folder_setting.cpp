/*
 * Keeps the [DADOS] PATH read at construction, so that putBack can write that same value into the
 * config file once the file has been replaced.
 */
#include "app/config/data_folder_setting.h"

#include "app/config/ini_file.h"

namespace corvane::app {

DataFolderSetting::DataFolderSetting(std::string configFile)
    : configFile_(std::move(configFile)), path_(IniFile(configFile_).text("DADOS", "PATH")) {}

bool DataFolderSetting::putBack() const {
    IniFile config(configFile_);
    config.setValue("DADOS", "PATH", path_);
    return config.save();
}

}  // namespace corvane::app
