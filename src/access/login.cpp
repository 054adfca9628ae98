#include "access/login.h"

#include "app/fonts.h"
#include "app/global_settings.h"
#include "app/station.h"
#include "data/text_seek.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

namespace corvane::access {
namespace {

constexpr int kWidth = 10;

QString padded(const QString& text) { return text.left(kWidth).leftJustified(kWidth); }

}  // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : ui::TemplateDialog(QStringLiteral("Identifique-se"), {170, 66}, app::fonts().OFONTEPADRAO,
                         parent),
      typedLogin_(kWidth, QLatin1Char(' ')),
      typedPassword_(kWidth, QLatin1Char(' ')) {
    addLabel(QStringLiteral("Login"), {10, 10, 40, 10});
    login_ = place(new ui::VoTget(&typedLogin_), {52, 8, 70, 12});
    addLabel(QStringLiteral("Senha"), {10, 26, 40, 10});
    password_ = place(new ui::VoTget(&typedPassword_), {52, 24, 70, 12});
    password_->setEchoMode(QLineEdit::Password);
    for (ui::VoTget* field : {login_, password_}) field->setFont(app::fonts().OFONTEGETS);
    confirm_ = addButton(QStringLiteral("    Confirmar"), ui::BMPGRAVAR, {12, 44, 70, 17},
                         [this] { confirm(); });
    addButton(QStringLiteral("      Fechar"), ui::BMPFECHAR, {88, 44, 70, 17},
              [this] { reject(); });
}

void LoginScreen::confirm() {
    if (CHECA_LOGIN(typedLogin_, typedPassword_)) {
        loggedIn_ = true;
        accept();
        return;
    }
    ui::warning(QStringLiteral("Login ou Senha Incorretos"), QStringLiteral("Erro"));
}

bool TELA_LOGIN() {
    app::openFiles({"USU"});
    bool loggedIn = false;
    {
        LoginScreen screen;
        screen.exec();
        loggedIn = screen.loggedIn();
    }
    app::workspace().closeAll();
    return loggedIn;
}

bool CHECA_LOGIN(const QString& login, const QString& password) {
    engine::WorkArea* usu = app::workspace().area("USU");
    if (!usu) return false;
    usu->setOrder(3);
    usu->goTop();
    if (!data::seekWhole(*usu, login.toStdString(), kWidth)) return false;
    if (padded(QString::fromStdString(usu->text("USU_Senha"))) != padded(password) ||
        usu->text("USU_AI") != "A")
        return false;
    app::globals().AMB_CODUSU = QString::fromStdString(usu->text("USU_Codigo"));
    return true;
}

}  // namespace corvane::access
