#include "access/activity_log.h"

#include "app/global_settings.h"
#include "app/station.h"

#include <QTime>

namespace corvane::access {

void GERA_LOG(const QString& text) {
    const app::GlobalSettings& s = app::globals();
    if (s.AMB_LOGSN != QLatin1String("S") || s.AMB_LOGINSN != QLatin1String("S")) return;
    engine::Workspace& ws = app::workspace();
    const int previous = ws.currentNumber();
    app::openFiles({"LOG"});
    if (engine::WorkArea* log = ws.area("LOG")) {
        if (log->append()) {
            log->putText("LOG_CodUSU", s.AMB_CODUSU.toStdString());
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
