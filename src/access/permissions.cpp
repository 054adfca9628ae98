#include "access/permissions.h"

#include "station/this_station.h"
#include "data/text_seek.h"
#include "ui/message_box.h"

namespace corvane::access {

bool PER_USU(const QString& code, bool showMessage) {
    const station::Settings& s = station::settings();
    if (s.access.login == QLatin1String("N") || s.access.permissions == QLatin1String("N")) return true;
    engine::Workspace& ws = station::workspace();
    const int previous = ws.currentNumber();
    const bool openedHere = ws.find("PER") == nullptr;
    if (openedHere) station::openFiles({"PER"});
    bool allowed = false;
    if (engine::WorkArea* per = ws.area("PER")) {
        per->setOrder(3);
        per->goTop();
        // The key is the user code followed by the module code, compared over
        // its own length: "0003" and "4.5" give "00034.5".
        const std::string key = (s.access.user + code).toStdString();
        allowed = data::seekText(*per, key) && per->text("PER_Ativo") == "S";
        if (openedHere) ws.closeArea("PER");
    }
    ws.select(previous);
    if (!allowed && showMessage)
        ui::warning(QStringLiteral("Sem permissão para entrar neste módulo"),
                    QStringLiteral("Sem Permissão"));
    return allowed;
}

}  // namespace corvane::access
