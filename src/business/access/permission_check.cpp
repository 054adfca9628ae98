#include "business/access/permission_check.h"

#include "data/text_seek.h"
#include "station/station.h"

namespace corvane::access {

bool permitted(station::Station& station, const QString& code) {
    const station::AccessSettings& access = station.settings.access;
    if (!access.permissionsAsked()) return true;
    engine::Workspace& ws = station.areas;
    const int previous = ws.currentNumber();
    const bool openedHere = ws.find("PER") == nullptr;
    if (openedHere) station.openFiles({"PER"});
    bool allowed = false;
    if (engine::WorkArea* per = ws.area("PER")) {
        per->setOrder(3);
        per->goTop();
        // The key is the user code followed by the module code, compared over
        // its own length: "0003" and "4.5" give "00034.5".
        const std::string key = (access.user + code).toStdString();
        allowed = data::seekText(*per, key) && per->text("PER_Ativo") == "S";
        if (openedHere) ws.closeArea("PER");
    }
    ws.select(previous);
    return allowed;
}

}  // namespace corvane::access
