// The running program's station over a fresh working folder holding every
// table, for the tests of screens.
#pragma once

#include "station/this_station.h"
#include "support/station_folder.h"

namespace corvane::test {

class StationFixture : public StationFolder {
public:
    StationFixture() : StationFolder(station::thisStation()) {}
};

}  // namespace corvane::test
