// What the printing tests share: a working folder with its config.ini, and
// the golden files.
#pragma once

#include "station/config/ini_file.h"
#include "station/this_station.h"
#include "support/temp_dir.h"

#include <QString>

#include <string>

namespace corvane::reports::test {

// A fresh working folder made current for the program, whose config.ini
// maps the ports as the test asks.
class WorkingFolder {
public:
    WorkingFolder() { station::setWorkingFolder(QString::fromStdString(dir.path().string())); }
    ~WorkingFolder() { station::setWorkingFolder(QString()); }

    void mapPort(const std::string& port, const std::string& destination) {
        station::IniFile ini(dir.file("config.ini"));
        ini.setValue("PORTAS", port, destination);
        ini.save();
    }
    QString file(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    corvane::test::TempDir dir;
};

// The company and the text printer the golden files were printed with.
inline void useGoldenCompany() {
    station::Settings& s = station::settings();
    s.company.name = QStringLiteral("Corvane Comércio de Papéis e Informática Ltda");
    s.company.phone = QStringLiteral("(11) 5555-0000");
    s.printer.kind = QStringLiteral("T");
    s.printer.port = QStringLiteral("LPT1");
    s.printer.headerPicture = QStringLiteral("N");
}

inline std::string golden(const std::string& name) {
    return corvane::test::readFile(std::string(CORVANE_REPORTS_GOLDEN) + "/" + name);
}

}  // namespace corvane::reports::test
