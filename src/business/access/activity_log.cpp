/*
 * Writes one activity-log line per call. It opens LOG, appends the user code, the date, the time
 * and the first 60 characters of the text, then commits, unlocks and closes LOG.
 */
#include "business/access/activity_log.h"

#include "station/station.h"

#include <QTime>

namespace corvane::access {

void GERA_LOG(station::Station& station, const QString& text) {
    const station::AccessSettings& access = station.settings.access;
    if (!access.logOn()) return;
    engine::Workspace& ws = station.areas;
    const int previous = ws.currentNumber();
    station.openFiles({"LOG"});
    if (engine::WorkArea* log = ws.area("LOG")) {
        if (log->append()) {
            log->putText("LOG_CodUSU", access.user.toStdString());
            log->put("LOG_DATA", engine::Date::today());
            log->putText("LOG_Hora",
                         QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString());
            log->putText("LOG_Desc", text.left(60).toStdString());
            log->commit();
            log->unlock();
        }
        ws.closeArea("LOG");
    }
    // The caller's area is selected again even when LOG failed to open.
    ws.select(previous);
}

}  // namespace corvane::access
