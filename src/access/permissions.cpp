/*
 * Asks permitted() about this station and the code. A refusal shows a warning only when
 * showMessage is set, and the answer is returned either way.
 */
#include "access/permissions.h"

#include "business/access/permission_check.h"
#include "station/this_station.h"
#include "ui/message_box.h"

namespace corvane::access {

bool PER_USU(const QString& code, bool showMessage) {
    const bool allowed = permitted(station::thisStation(), code);
    if (!allowed && showMessage)
        ui::warning(QStringLiteral("Sem permissão para entrar neste módulo"),
                    QStringLiteral("Sem Permissão"));
    return allowed;
}

}  // namespace corvane::access
