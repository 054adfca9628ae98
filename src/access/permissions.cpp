#include "access/permissions.h"

#include "app/global_settings.h"
#include "app/station.h"
#include "data/text_seek.h"
#include "ui/message_box.h"

namespace corvane::access {

bool PER_USU(const QString& code, bool showMessage) {
    const app::GlobalSettings& s = app::globals();
    if (s.AMB_LOGINSN == QLatin1String("N") || s.AMB_PERSN == QLatin1String("N")) return true;
    engine::Workspace& ws = app::workspace();
    const int previous = ws.currentNumber();
    const bool openedHere = ws.find("PER") == nullptr;
    if (openedHere) app::openFiles({"PER"});
    bool allowed = false;
    if (engine::WorkArea* per = ws.area("PER")) {
        per->setOrder(3);
        per->goTop();
        // The key is the user code followed by the module code, compared over
        // its own length: "0003" and "4.5" give "00034.5".
        const std::string key = (s.AMB_CODUSU + code).toStdString();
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
