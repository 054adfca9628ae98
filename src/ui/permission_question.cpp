/*
 * Asks the access rules whether the code is permitted. Only when it is refused and showMessage is
 * true does it show the standard warning before answering.
 */
#include "ui/permission_question.h"

#include "business/access/permission_check.h"
#include "ui/message_box.h"

namespace corvane::ui {

bool PER_USU(station::Station& station, const QString& code, bool showMessage) {
    const bool allowed = access::permitted(station, code);
    if (!allowed && showMessage)
        warning(QStringLiteral("Sem permissão para entrar neste módulo"),
                QStringLiteral("Sem Permissão"));
    return allowed;
}

}  // namespace corvane::ui
