/*
 * Appends one line to LOG (the settings' user, today's date, the time as HH:mm:ss and the first
 * sixty characters of the text), but only while both the log and login switches are "S". LOG is
 * opened for it and closed again, and the work area selected before is selected again whether or
 * not a line was written.
 */
#include "access/activity_log.h"

#include "station/this_station.h"

#include <QTime>

namespace corvane::access {

void GERA_LOG(const QString& text) {
    const station::Settings& s = station::settings();
    if (s.access.log != QLatin1String("S") || s.access.login != QLatin1String("S")) return;
    engine::Workspace& ws = station::workspace();
    const int previous = ws.currentNumber();
    station::openFiles({"LOG"});
    if (engine::WorkArea* log = ws.area("LOG")) {
        if (log->append()) {
            log->putText("LOG_CodUSU", s.access.user.toStdString());
            log->put("LOG_DATA", engine::Date::today());
            log->putText("LOG_Hora",
                         QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString());
            log->putText("LOG_Desc", text.left(60).toStdString());
            log->commit();
            log->unlock();
        }
        ws.closeArea("LOG");
    }
    ws.select(previous);
}

}  // namespace corvane::access
