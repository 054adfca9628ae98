// A station over a fresh working folder holding every table of the program,
// with settings a test can change: the station is the test's own, or the
// running program's (station_fixture.h).
#pragma once

#include "station/station.h"
#include "support/temp_dir.h"

#include <map>
#include <string>

namespace corvane::test {

class StationFolder {
public:
    explicit StationFolder(station::Station& station);
    ~StationFolder();
    StationFolder(const StationFolder&) = delete;
    StationFolder& operator=(const StationFolder&) = delete;

    // Login and permissions on, this user logged in.
    void logIn(const QString& user);
    // Writes the user's permission records for every code of the catalogue:
    // granted unless listed as refused; codes listed as missing get no record.
    void writePermissions(const QString& user, const std::map<std::string, bool>& refusedOrMissing);
    // Adds a user as another station would ("A" active, "I" inactive).
    void addUser(const char* code, const char* name, const char* login, const char* password,
                 const char* active = "A");

    station::Station& station;
    TempDir dir;
};

// A station of the test's own over such a folder.
struct OwnStation {
    station::Station station;
    StationFolder folder{station};
};

}  // namespace corvane::test
