/*
 * Lists what a backup archive holds and where each member lives on a station. The members are
 * built once: twelve tables looked up by base name in the catalogue, then the configuration file.
 * stationFiles turns the settings into the three locations, and memberPath maps a member to a file
 * through them. memberNamed and unsafeNameReason check archive entry names, and withZipEnding
 * normalises an archive name.
 */
#include "data/backup/members.h"

#include "data/engine/ascii_case.h"
#include "data/engine/file_names.h"

namespace corvane::data::backup {
namespace {

// The configuration's name inside the archive is upper case. On the station, config.ini is looked
// up in any letter case.
constexpr const char* kConfigName = "CONFIG.INI";

// An existing file is matched in any letter case, so "cli00.dbf" on disk answers for "CLI00.DBF".
std::string inFolder(const std::string& folder, const std::string& name) {
    return engine::resolveCaseInsensitive(folder + "/" + name);
}

}  // namespace

StationFiles stationFiles(const std::string& dataPrefix, const std::string& workingFolder) {
    // Trailing slashes are trimmed, so "/dados//" becomes "/dados". A lone "/" is kept because the
    // loop stops at one character.
    std::string data = dataPrefix.empty() ? workingFolder : dataPrefix;
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    return {data, workingFolder, inFolder(workingFolder, "config.ini")};
}

const std::vector<Member>& members() {
    // The list is built on the first call only. The order of the bases here is the archive order,
    // and CONFIG.INI is appended last.
    static const std::vector<Member> list = [] {
        std::vector<Member> m;
        for (const char* base : {"GRI00", "GRC00", "VERSAO", "CLI00", "USU00", "EMP00", "C000",
                                 "PER00", "LOG00", "ITE00", "ORC00", "IOR00"}) {
            const TableDefinition* table = tableByBase(base);
            m.push_back({table->dbfName(), table});
        }
        m.push_back({kConfigName, nullptr});
        return m;
    }();
    return list;
}

// This is a linear scan that returns the first match in archive order.
const Member* memberNamed(std::string_view name) {
    for (const Member& m : members())
        if (engine::equalsIgnoreCase(m.name, name)) return &m;
    return nullptr;
}

// The checks run in order and the first one that matches gives the reason. "../x" falls to the
// ".." check, and "C:x" to the drive check. "a..b" is refused too.
std::optional<std::string> unsafeNameReason(std::string_view name) {
    if (name.empty()) return "nome vazio";
    if (name.front() == '/' || name.front() == '\\') return "caminho absoluto";
    if (name.size() >= 2 && name[1] == ':') return "caminho com unidade de disco";
    if (name.find("..") != std::string_view::npos) return "nome com \"..\"";
    if (name.find_first_of("/\\") != std::string_view::npos) return "nome com pasta";
    if (name.find('\0') != std::string_view::npos) return "nome com caractere nulo";
    return std::nullopt;
}

// The VERSAO table falls back to the working folder only when the data folder has no such file and
// the working folder has one. Otherwise the data folder's path is returned, even for a missing
// file.
std::string memberPath(const Member& member, const StationFiles& files) {
    if (!member.table) return files.configFile;
    const std::string inData = inFolder(files.dataFolder, member.name);
    if (member.table->base == "VERSAO" && !engine::fileExists(inData)) {
        const std::string inWorking = inFolder(files.workingFolder, member.name);
        if (engine::fileExists(inWorking)) return inWorking;
    }
    return inData;
}

// "copia" becomes "copia.zip", "copia.ZIP" is kept as is, and ".zip" alone is kept because it is
// four characters long.
std::string withZipEnding(const std::string& name) {
    if (name.size() >= 4 && engine::equalsIgnoreCase(name.substr(name.size() - 4), ".zip"))
        return name;
    return name + ".zip";
}

}  // namespace corvane::data::backup
