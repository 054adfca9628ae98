// The login asked at start when the login switch is on.
#pragma once

#include "access/login_wait.h"
#include "ui/fields/template_dialog.h"

#include <QString>

#include <functional>

class QLabel;

namespace corvane::ui {
class VoTget;
}

namespace corvane::access {

// Whether Caps Lock is on, asked after each key; empty where nobody can tell.
using CapsLockProbe = std::function<bool()>;

// The login screen ("Identifique-se"): a login and a masked password. Each
// wrong try holds the next one back a little longer than the one before
// (waitAfterWrongTries), counted down on the screen in `seconds`; the fields
// and "Fechar" stay usable meanwhile. A password is compared letter case and
// all, so "Caps Lock" shows beside it while that lock is on.
class LoginScreen : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit LoginScreen(OneSecondLater seconds = realSeconds(), CapsLockProbe capsLock = {},
                         QWidget* parent = nullptr);

    ui::VoTget* loginField() const { return login_; }
    ui::VoTget* passwordField() const { return password_; }
    ui::BitmapButton* confirmButton() const { return confirm_; }
    // Why "Confirmar" does nothing yet, while it does not.
    QLabel* waitLabel() const { return wait_; }
    // "Caps Lock" while that lock is on, else empty.
    QLabel* capsLockLabel() const { return capsLockLabel_; }
    bool loggedIn() const { return loggedIn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    void holdBack(int seconds);
    void showCapsLock();

    QString typedLogin_;
    QString typedPassword_;
    bool loggedIn_ = false;
    int wrongTries_ = 0;
    int secondsLeft_ = 0;
    OneSecondLater seconds_;
    CapsLockProbe capsLock_;
    ui::VoTget* login_;
    ui::VoTget* password_;
    ui::BitmapButton* confirm_;
    QLabel* wait_;
    QLabel* capsLockLabel_;
};

// True once a user has logged in (and the settings name them); false when the
// screen was closed without a login, which ends the program. Every table is
// closed either way.
bool TELA_LOGIN(const OneSecondLater& seconds = realSeconds(), const CapsLockProbe& capsLock = {});

enum class LoginAnswer {
    Accepted,
    Refused,
    // The login and password are those of an active user stored without a
    // login or a password, who is not let in that way.
    NoPassword,
};

// Accepted when the login (all ten characters, letter case counting) is the
// first user's in login order, that user is active, has a login and a
// password, and the password is the stored one once it is turned into what
// a table keeps (as the user screen stored it); the settings then name the
// user. Needs USU open.
LoginAnswer CHECA_LOGIN(const QString& login, const QString& password);

}  // namespace corvane::access
