#include "quotes/client_screens.h"

#include "ui/message_box.h"

namespace corvane::quotes {
namespace {

// The client register's screens come with the client register.
void notYet() {
    ui::information(QStringLiteral("Esta função ainda não está disponível nesta versão."));
}

}  // namespace

void pickClient(const QString&, ui::VoTget&) {
    notYet();
}

void newClient() {
    notYet();
}

}  // namespace corvane::quotes
