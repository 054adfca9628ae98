/*
 * Runs the login dialog and checks a typed login and password against USU. confirm() asks
 * CHECA_LOGIN. An accepted login sets loggedIn_ and accepts the dialog; otherwise the wrong try is
 * counted and holdBack starts a countdown that reschedules itself once a second through the
 * injected OneSecondLater, and confirm() only beeps meanwhile. TELA_LOGIN opens USU, runs the
 * dialog, reads loggedIn() before the dialog is destroyed and then closes every table.
 */
#include "access/login.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/text_seek.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace corvane::access {
namespace {

constexpr int kWidth = 10;

// Cuts to ten characters and pads with spaces, so "ana" and "ana" followed by seven spaces compare
// equal, and an eleventh character is ignored.
QString padded(const QString& text) { return text.left(kWidth).leftJustified(kWidth); }

// What the field keeps of a typed password: the user screen stored it so.
QString asStored(const QString& typed) {
    return QString::fromStdString(data::asStored(typed.toStdString()));
}

QString waitText(int seconds) {
    return seconds == 1 ? QStringLiteral("Aguarde 1 segundo para tentar de novo.")
                        : QStringLiteral("Aguarde %1 segundos para tentar de novo.").arg(seconds);
}

}  // namespace

LoginScreen::LoginScreen(OneSecondLater seconds, CapsLockProbe capsLock, QWidget* parent)
    : ui::TemplateDialog(QStringLiteral("Identifique-se"), {170, 76}, ui::fonts().OFONTEPADRAO,
                         parent),
      typedLogin_(kWidth, QLatin1Char(' ')),
      typedPassword_(kWidth, QLatin1Char(' ')),
      seconds_(std::move(seconds)),
      capsLock_(std::move(capsLock)) {
    addLabel(QStringLiteral("Login"), {10, 10, 40, 10});
    login_ = place(new ui::VoTget(&typedLogin_), {52, 8, 70, 12});
    addLabel(QStringLiteral("Senha"), {10, 26, 40, 10});
    password_ = place(new ui::VoTget(&typedPassword_), {52, 24, 70, 12});
    password_->maskAsPassword();
    for (ui::VoTget* field : {login_, password_}) field->setFont(ui::fonts().OFONTEGETS);
    confirm_ = addButton(QStringLiteral("    Confirmar"), ui::BMPGRAVAR, {12, 44, 70, 17},
                         [this] { confirm(); });
    addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {88, 44, 70, 17},
              [this] { reject(); });
    wait_ = addLabel(QString(), {4, 64, 162, 10});
    wait_->setAlignment(Qt::AlignCenter);
    capsLockLabel_ = addLabel(QString(), {126, 26, 42, 10});
    for (QWidget* field : {static_cast<QWidget*>(login_), static_cast<QWidget*>(password_)})
        field->installEventFilter(this);
    showCapsLock();
}

bool LoginScreen::eventFilter(QObject* watched, QEvent* event) {
    // The lock key itself comes as a key; so does its release, by when the
    // lock has changed.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusIn) showCapsLock();
    return ui::TemplateDialog::eventFilter(watched, event);
}

void LoginScreen::showCapsLock() {
    // An empty probe leaves the label blank.
    capsLockLabel_->setText(capsLock_ && capsLock_() ? QStringLiteral("Caps Lock") : QString());
}

void LoginScreen::confirm() {
    // "Confirmar" stays where the focus was and takes Enter as before, so
    // that a second Enter cannot land on "Fechar"; it only does nothing yet.
    if (secondsLeft_ > 0) {
        QApplication::beep();
        return;
    }
    const LoginAnswer answer = CHECA_LOGIN(typedLogin_, typedPassword_);
    if (answer == LoginAnswer::Accepted) {
        loggedIn_ = true;
        accept();
        return;
    }
    // The wait runs while the message is read.
    holdBack(int(waitAfterWrongTries(++wrongTries_).count()));
    if (answer == LoginAnswer::NoPassword)
        ui::warning(QStringLiteral("Este usuário não tem Login ou Senha cadastrados, peça para "
                                   "cadastrá-los em Utilitários->Usuários->Manutenção de "
                                   "Usuários"),
                    QStringLiteral("Erro"));
    else
        ui::warning(QStringLiteral("Login ou Senha Incorretos"), QStringLiteral("Erro"));
}

void LoginScreen::holdBack(int seconds) {
    // Counts down by calling itself: holdBack(3) shows three seconds, then two, then one.
    // holdBack(0) clears the text and schedules nothing, which leaves secondsLeft_ at zero so
    // confirm() works again.
    secondsLeft_ = seconds;
    wait_->setText(seconds > 0 ? waitText(seconds) : QString());
    if (seconds > 0) seconds_(this, [this, seconds] { holdBack(seconds - 1); });
}

bool TELA_LOGIN(const OneSecondLater& seconds, const CapsLockProbe& capsLock) {
    station::openFiles({"USU"});
    bool loggedIn = false;
    {
        LoginScreen screen(seconds, capsLock);
        screen.exec();
        loggedIn = screen.loggedIn();
    }
    station::workspace().closeAll();
    return loggedIn;
}

LoginAnswer CHECA_LOGIN(const QString& login, const QString& password) {
    engine::WorkArea* usu = station::workspace().area("USU");
    if (!usu) return LoginAnswer::Refused;
    usu->setOrder(3);
    usu->goTop();
    // The login is sought whole, all ten characters, in order 3 from the top, so the first
    // matching user is the one checked.
    if (!data::seekWhole(*usu, login.toStdString(), kWidth)) return LoginAnswer::Refused;
    const QString stored = QString::fromStdString(usu->text("USU_Senha"));
    // A wrong password or an inactive user is refused before the empty-login test. So NoPassword
    // is reached only by someone who typed the stored password of an active user.
    if (padded(stored) != padded(asStored(password)) || usu->text("USU_AI") != "A")
        return LoginAnswer::Refused;
    if (login.trimmed().isEmpty() || stored.trimmed().isEmpty()) return LoginAnswer::NoPassword;
    // Only an accepted login writes the user's code into the settings.
    station::settings().access.user = QString::fromStdString(usu->text("USU_Codigo"));
    return LoginAnswer::Accepted;
}

}  // namespace corvane::access
