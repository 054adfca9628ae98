/*
 * Shows a notice in place of a client pick dialog; the given field is never changed.
 */
#include "reports/client_pick.h"

#include "ui/message_box.h"

namespace corvane::reports {

void pickClient(ui::VoTget&) {
    ui::information(QStringLiteral("A busca de clientes ainda não está disponível nesta versão."));
}

}  // namespace corvane::reports
