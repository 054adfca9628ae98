// The user code field of the permission and log screens: a code typed or
// picked from the user register, with the user's login and name shown
// beside it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace corvane::ui {
class BitmapButton;
class TemplateDialog;
class VoTget;
}  // namespace corvane::ui

namespace corvane::access {

class UserChoice : public QObject {
    Q_OBJECT
public:
    // Three rows in the container from `at` (dialog units): the code with
    // its pick button, the login, the name. The caller tag is given to the
    // pick dialog. `chosen` runs after each look-up with the user's code,
    // empty when there is none.
    UserChoice(ui::TemplateDialog& dialog, QWidget* container, QPoint at, const QString& codeLabel,
               const QString& callerTag, std::function<void(const QString& code)> chosen);

    ui::VoTget* codeField() const { return code_; }
    ui::VoTget* loginField() const { return login_; }
    ui::VoTget* nameField() const { return name_; }
    ui::BitmapButton* pickButton() const { return pick_; }
    // The code of the user shown; empty when none.
    QString code() const;

private:
    // FILTRA_PER's and BUSCA_CL's look-up: the code zero-padded and sought
    // among the users; an unknown one is refused with the fields emptied.
    // The field is always let go.
    bool lookUp();
    void show(const QString& code, const QString& login, const QString& name);

    QString codeText_;
    QString loginText_;
    QString nameText_;
    ui::VoTget* code_;
    ui::VoTget* login_;
    ui::VoTget* name_;
    ui::BitmapButton* pick_;
    std::function<void(const QString&)> chosen_;
};

}  // namespace corvane::access
