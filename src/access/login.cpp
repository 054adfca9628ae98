#include "access/login.h"

#include "ui/message_box.h"

namespace corvane::access {

bool TELA_LOGIN() {
    // The login screen comes with the user register; until then a station
    // whose data has the login switch on starts without asking, and says so.
    ui::information(QStringLiteral("A tela de login ainda não está disponível nesta versão."));
    return true;
}

}  // namespace corvane::access
