// The login asked at start when the login switch is on.
#pragma once

#include "ui/fields/template_dialog.h"

#include <QString>

namespace corvane::ui {
class VoTget;
}

namespace corvane::access {

// The login screen ("Identifique-se"): a login and a masked password.
class LoginScreen : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

    ui::VoTget* loginField() const { return login_; }
    ui::VoTget* passwordField() const { return password_; }
    ui::BitmapButton* confirmButton() const { return confirm_; }
    bool loggedIn() const { return loggedIn_; }

private:
    void confirm();

    QString typedLogin_;
    QString typedPassword_;
    bool loggedIn_ = false;
    ui::VoTget* login_;
    ui::VoTget* password_;
    ui::BitmapButton* confirm_;
};

// True once a user has logged in (and AMB_CODUSU names them); false when the
// screen was closed without a login, which ends the program. Every table is
// closed either way.
bool TELA_LOGIN();

// Whether the login (all ten characters, letter case counting) is the first
// user's in login order, that user is active and the password is exactly the
// stored one; AMB_CODUSU then names the user. Needs USU open.
bool CHECA_LOGIN(const QString& login, const QString& password);

}  // namespace corvane::access
