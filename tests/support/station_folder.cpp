/*
 * Prepares a station for tests over a TempDir. The constructor resets the station's settings,
 * points it at the folder and creates every table there. The helpers then switch login on, or
 * write records into the permission and user tables, each through its own workspace that commits
 * once.
 */
#include "support/station_folder.h"

#include "business/access/permission_catalogue.h"
#include "data/catalogue_files.h"

namespace corvane::test {

StationFolder::StationFolder(station::Station& station) : station(station) {
    station.settings = station::Settings{};
    station::Settings& s = station.settings;
    s.access.login = s.access.permissions = s.access.log = QStringLiteral("N");
    station.workingFolder = QString::fromStdString(dir.path().string());
    station.areas.settings().deletedHidden = true;
    data::CRIA_ARQUIVOS(station.areas, dir.path().string(), data::kProgramVersion,
                        [](const std::string&) {});
}

StationFolder::~StationFolder() {
    // This runs before the TempDir member is destroyed, so the tables are closed before the folder
    // is removed.
    station.areas.closeAll();
}

void StationFolder::logIn(const QString& user) {
    station::Settings& s = station.settings;
    // The log setting is left as the constructor set it.
    s.access.login = s.access.permissions = QStringLiteral("S");
    s.access.user = user;
}

void StationFolder::writePermissions(const QString& user,
                                     const std::map<std::string, bool>& refusedOrMissing) {
    engine::Workspace ws;
    ws.use(dir.file("PER00"));
    engine::WorkArea& per = *ws.current();
    for (const access::PermissionCode& p : access::permissionCatalogue()) {
        const auto special = refusedOrMissing.find(p.code);
        // A code mapped to false gets no record, and one mapped to true is written inactive ("N");
        // codes not in the map are written active ("S").
        if (special != refusedOrMissing.end() && !special->second) continue;  // missing
        per.append();
        per.putText("PER_CodUSU", user.toStdString());
        per.putText("PER_CodMOD", p.code);
        per.putText("PER_Desc", p.description);
        per.putText("PER_Ativo", special != refusedOrMissing.end() ? "N" : "S");
    }
    per.commit();
}

void StationFolder::addUser(const char* code, const char* name, const char* login,
                            const char* password, const char* active) {
    engine::Workspace ws;
    ws.use(dir.file("USU00"));
    engine::WorkArea& usu = *ws.current();
    usu.append();
    usu.putText("USU_Codigo", code);
    usu.putText("USU_Nome", name);
    usu.putText("USU_Login", login);
    usu.putText("USU_Senha", password);
    usu.putText("USU_AI", active);
    usu.commit();
}

}  // namespace corvane::test
