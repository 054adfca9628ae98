/*
 * Implements the backup, restaurar and listar-backup commands. backup and restaurar share parse,
 * which splits --config from the two plain words and builds the station files. By default the data
 * folder also stands for the working folder and the source of config.ini; --config moves both to
 * its file. The commands then hand these places to the backup library and turn its Outcome into a
 * message and an exit code.
 */
#include "tools/backup_commands.h"

#include "station/config/data_folder_setting.h"
#include "data/backup/backup.h"
#include "data/engine/file_names.h"

#include <filesystem>

namespace corvane::admin {
namespace {

namespace fs = std::filesystem;
namespace backup = data::backup;

// The data folder and, from `--config FILE` (default: the data folder's
// config.ini), the station's configuration file and working folder.
struct Places {
    // The data folder, configuration file and working folder handed to the backup library.
    backup::StationFiles files;
    // The archive path exactly as given; backup adds the zip ending later.
    std::string archive;
};

// The two words in the command's order (the data folder first for backup,
// the archive first for restaurar); nullopt with the exit code in `code`.
std::optional<Places> parse(const Args& args, bool folderFirst, const char* command,
                            Context& ctx, int& code) {
    std::vector<std::string> plain;
    std::string config;
    // Options may appear anywhere among the plain words; --config takes the next word whatever it
    // is, and a repeated --config keeps the last one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config") {
            if (i + 1 == args.size()) {
                code = ctx.usage(std::string(command) + ": --config precisa de um arquivo");
                return std::nullopt;
            }
            config = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            code = ctx.usage(std::string(command) + ": opção desconhecida: " + args[i]);
            return std::nullopt;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) {
        code = ctx.usage(std::string(command) + " precisa de " +
                         (folderFirst ? "PASTA-DADOS ARQUIVO.zip" : "ARQUIVO.zip PASTA-DADOS"));
        return std::nullopt;
    }
    const std::string folder = plain[folderFirst ? 0 : 1];
    // Only the data folder is checked here; whether the archive exists is left to each command,
    // since backup creates it.
    if (!fs::is_directory(folder)) {
        code = ctx.fail("pasta inexistente: " + folder);
        return std::nullopt;
    }
    Places places;
    // Without --config the data folder is also the working folder and holds the config.ini.
    places.files = backup::stationFiles(folder, folder);
    if (!config.empty()) {
        places.files.configFile = config;
        // For example, "--config /x/config.ini" makes /x the working folder; a bare "config.ini"
        // makes it ".".
        const fs::path parent = fs::path(config).parent_path();
        places.files.workingFolder = parent.empty() ? "." : parent.string();
    }
    places.archive = plain[folderFirst ? 1 : 0];
    return places;
}

}  // namespace

int backupCommand(const Args& args, Context& ctx) {
    int code = kSuccess;
    const auto places = parse(args, true, "backup", ctx, code);
    if (!places) return code;
    // A backup without the station's configuration file is refused before any archive is written.
    if (!engine::fileExists(places->files.configFile))
        return ctx.fail(std::string(backup::kBackupFailed) + ": arquivo não encontrado: " +
                        places->files.configFile +
                        " (indique o config.ini da estação com --config)");
    const std::string archive = backup::withZipEnding(places->archive);
    const backup::Outcome outcome = backup::makeBackup(places->files, archive, {});
    if (!outcome.ok()) return ctx.fail(std::string(backup::kBackupFailed) + ": " + outcome.reason());
    std::error_code ec;
    // The size is read with an error_code so that a failure to stat the new archive cannot throw
    // after the backup succeeded.
    ctx.out << backup::kBackupDone << ": " << archive << " (" << fs::file_size(archive, ec)
            << " bytes)\n";
    return kSuccess;
}

int restoreCommand(const Args& args, Context& ctx) {
    int code = kSuccess;
    const auto places = parse(args, false, "restaurar", ctx, code);
    if (!places) return code;
    if (!engine::fileExists(places->archive)) return ctx.fail("arquivo inexistente: " + places->archive);
    // The data folder setting is read from the station's current config file before the restore
    // starts. The callback hands it to writeInto with the restored configuration, so a restored
    // config.ini keeps this station's data folder.
    const station::DataFolderSetting dataFolder(places->files.configFile);
    const backup::Outcome outcome = backup::restoreBackup(
        places->files, places->archive, {},
        [&](const std::string& message) { ctx.out << message << "\n"; },
        [&](const std::string& config) { return dataFolder.writeInto(config); });
    if (!outcome.ok())
        return ctx.fail(std::string(backup::kRestoreFailed) + ": " + outcome.reason() +
                        (outcome.filesUntouched ? std::string(". ") + backup::kNothingChanged
                                                : std::string()));
    ctx.out << backup::kRestoreDone << "\n";
    return kSuccess;
}

int listBackupCommand(const Args& args, Context& ctx) {
    if (args.size() != 1) return ctx.usage("listar-backup precisa de ARQUIVO.zip");
    if (!engine::fileExists(args[0])) return ctx.fail("arquivo inexistente: " + args[0]);
    const backup::Listing listing = backup::listBackup(args[0]);
    // Every entry is printed, one per line with tab-separated fields, even when the archive has a
    // problem, and the failure is reported after the listing.
    for (const backup::ListedMember& m : listing.entries)
        ctx.out << m.name << "\t" << m.size << "\t" << m.state << "\n";
    if (listing.problem) return ctx.fail("este backup não pode ser restaurado: " + *listing.problem);
    return kSuccess;
}

}  // namespace corvane::admin
