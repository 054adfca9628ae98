// The activity log: one record per change to the registers, quotes and
// access switches.
#pragma once

#include <QString>

namespace corvane::station {
struct Station;
}

namespace corvane::access {

// Appends who, when and what (cut at 60 characters) to the station's log
// when both the log and the login switches are on; does nothing otherwise.
void GERA_LOG(station::Station& station, const QString& text);

}  // namespace corvane::access
