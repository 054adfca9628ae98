/*
 * Creates the program's one station on first use, in the current folder.
 */
#include "station/this_station.h"

#include <QDir>

namespace corvane::station {

Station& thisStation() {
    static Station station(QDir::currentPath());
    return station;
}

}  // namespace corvane::station
