/*
 * Three yes-or-no dialogs set the login, permission and log switches. A SwitchScreen row supplies
 * each one's title, question, switch, settings member and log text, so show() and save() serve all
 * three. save() locks the first C00 record, writes the switch, commits and unlocks, and only then
 * copies the choice into the station settings. CONFIG_LOGIN needs at least one user in USU, and
 * CONFIG_PER and CONFIG_LOG need login on. Each shown dialog and each refusal ends by closing
 * every table.
 */
#include "access/switch_screens.h"

#include "business/access/activity_log.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/catalogue_files.h"
#include "business/registers/record_operations.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/template_dialog.h"
#include "ui/message_box.h"

#include <QApplication>

namespace corvane::access {
namespace {

using data::AccessSwitch;

const QString kYes = QStringLiteral("Sim");
const QString kNo = QStringLiteral("Não");

bool on(const QString& setting) { return setting == QLatin1String("S"); }
QString word(bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); }

struct SwitchScreen {
    const char* title;
    const char* question;
    AccessSwitch which;
    // Points to the member of AccessSettings that this screen reads and writes, applied as
    // s.access.*setting.
    QString station::AccessSettings::*setting;
    const char* logText;
};

const SwitchScreen kLogin{"Configuração de Login de Usuários",
                          "Deseja ter Login de Usuários no Programa:", AccessSwitch::Login,
                          &station::AccessSettings::login,
                          "Alterada Configuração de Login de Usuários"};
const SwitchScreen kPermissions{"Configuração de Permissão de Usuários",
                                "Deseja ter o Controle de Permissão de Usuários:",
                                AccessSwitch::Permissions, &station::AccessSettings::permissions,
                                "Alterada Configuração de Permissão de Usuários"};
const SwitchScreen kLog{"Configuração de Log de Usuários",
                        "Deseja Gravar as Ações dos Usuários em um arquivo de LOG:",
                        AccessSwitch::ActivityLog, &station::AccessSettings::log,
                        "Alterada Configuração de Log de Usuários"};

// GRAVA_CLOGIN, GRAVA_CPER, GRAVA_CLOG: the switch record locked, written,
// committed and unlocked, then the setting follows. Login switched off takes
// the permission check and the log with it.
void save(const SwitchScreen& screen, bool chosen) {
    engine::WorkArea* c000 = station::workspace().area("C00");
    if (!c000) return;
    c000->goTop();
    // If the lock is never obtained, the record and the settings stay unchanged.
    if (!registers::lockedPatiently([&] { return c000->rlock(); })) {
        ui::warning(QStringLiteral("Não Consegui Gravar, tente novamente"),
                    QStringLiteral("Erro !"));
        return;
    }
    const bool everythingOff = screen.which == AccessSwitch::Login && !chosen;
    bool stored = data::putSwitch(*c000, screen.which, chosen);
    // Turning login off also turns the other two switches off. Each write stands to the left of
    // "&& stored", so it still runs after the first write failed, and the earlier failure is kept.
    if (everythingOff)
        stored = data::putSwitch(*c000, AccessSwitch::Permissions, false) &&
                 data::putSwitch(*c000, AccessSwitch::ActivityLog, false) && stored;
    // commit() runs even when a write failed, and the record is unlocked either way.
    stored = c000->commit() && stored;
    c000->unlock();
    if (!stored) {
        ui::warning(QStringLiteral("Não Consegui Gravar, tente novamente"),
                    QStringLiteral("Erro !"));
        return;
    }
    station::Settings& s = station::settings();
    // Settings change only after the record was stored, so the two stay alike.
    s.access.*screen.setting = word(chosen);
    if (everythingOff) s.access.permissions = s.access.log = word(false);
    // This is tested after the change: turning the log on writes a line, while turning it off or
    // turning login off does not.
    if (on(s.access.log) && on(s.access.login))
        GERA_LOG(station::thisStation(), QString::fromUtf8(screen.logText));
    ui::information(QStringLiteral("Configurações Gravadas com Sucesso !"),
                    QStringLiteral("Informação"));
}

void show(const SwitchScreen& screen) {
    QString choice = on(station::settings().access.*screen.setting) ? kYes : kNo;
    {
        const ui::Fonts& fonts = ui::fonts();
        ui::TemplateDialog dialog(QString::fromUtf8(screen.title), {260, 60}, fonts.OFONTEPADRAO,
                                  QApplication::activeWindow());
        dialog.addLabel(QString::fromUtf8(screen.question), {8, 10, 244, 10});
        auto* box = dialog.place(new ui::ChoiceBox(&choice, {kYes, kNo}), {8, 22, 50, 12});
        box->setFont(fonts.OFONTEGETS);
        // The dialog closes after "Gravar" whether save() succeeded or warned.
        dialog.addButton(QStringLiteral("    Gravar"), ui::BMPGRAVAR, {100, 39, 70, 17}, [&] {
            save(screen, choice == kYes);
            dialog.accept();
        });
        dialog.addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {178, 39, 70, 17},
                         [&] { dialog.reject(); });
        dialog.exec();
    }
    // This runs after the dialog's block, so the dialog is gone before the tables close.
    station::workspace().closeAll();
}

// The permission check and the log need a login to name the user.
bool loginOn() {
    // A refusal here also closes every table, as the dialog path does.
    if (on(station::settings().access.login)) return true;
    ui::warning(QStringLiteral("O Login de Usuários Precisa estar habilitado para poder utilizar a "
                               "Permissão de Usuários"),
                QStringLiteral("Erro"));
    station::workspace().closeAll();
    return false;
}

}  // namespace

void CONFIG_LOGIN() {
    engine::WorkArea* usu = station::workspace().area("USU");
    if (!usu) return;
    usu->setOrder(1);
    usu->goTop();
    // With USU empty no login could ever be accepted, so the screen is not shown.
    if (usu->eof()) {
        ui::warning(
            QStringLiteral("Pelo menos 1 usuário deve estar cadastrado para poder habilitar "
                           "o Login de Usuários, cadastre os usuários em "
                           "Utilitários->Usuários->Manutenção de Usuários"),
            QStringLiteral("Erro"));
        station::workspace().closeAll();
        return;
    }
    show(kLogin);
}

void CONFIG_PER() {
    if (loginOn()) show(kPermissions);
}

void CONFIG_LOG() {
    if (loginOn()) show(kLog);
}

}  // namespace corvane::access
