/*
 * Builds the user code, login and name fields of a screen and keeps them in step. The code field's
 * check runs lookUp, which pads the typed code, seeks it in the USU area under order 1, and either
 * fills login and name from the found record or blanks all three. Each look-up ends by handing the
 * code, or an empty one, to the chosen callback. lookUp returns true on every path. The three
 * strings the fields are built on start as blanks of their widths 4, 10 and 50.
 */
#include "access/user_choice.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "registers/users.h"
#include "ui/fields/deferred_focus.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

namespace corvane::access {
namespace {

// A run of spaces as wide as a field, the text an empty field shows; blanks(4) is four spaces.
QString blanks(int width) { return QString(width, QLatin1Char(' ')); }

}  // namespace

UserChoice::UserChoice(ui::TemplateDialog& dialog, QWidget* container, QPoint at,
                       const QString& codeLabel, const QString& callerTag,
                       std::function<void(const QString& code)> chosen)
    : QObject(&dialog),
      codeText_(blanks(4)),
      loginText_(blanks(10)),
      nameText_(blanks(50)),
      chosen_(std::move(chosen)) {
    // The fields begin 50 dialog units right of the labels. The rows sit 15 units apart, and each
    // label is 2 units lower than its field so the texts line up.
    const int x = at.x(), y = at.y(), input = x + 50;
    dialog.addLabel(codeLabel, {x, y + 2, 48, 10}, container);
    code_ = dialog.place(new ui::VoTget(&codeText_), {input, y, 30, 12}, container);
    pick_ = dialog.addButton({}, ui::BMPBUSCAR, {input + 34, y - 1, 20, 14},
                             [this, callerTag] {
                                 registers::BUSCA_USU(callerTag, *code_);
                                 ui::XSETFOCUS(code_);
                             },
                             container);
    dialog.addLabel(QStringLiteral("Login"), {x, y + 17, 48, 10}, container);
    login_ = dialog.place(new ui::VoTget(&loginText_), {input, y + 15, 60, 12}, container);
    dialog.addLabel(QStringLiteral("Nome"), {x, y + 32, 48, 10}, container);
    name_ = dialog.place(new ui::VoTget(&nameText_), {input, y + 30, 220, 12}, container);
    for (ui::VoTget* field : {code_, login_, name_}) field->setFont(ui::fonts().OFONTEGETS);
    // Login and name are filled only by the look-up; they are set to stay legible while disabled.
    login_->setDisabledLegible(true);
    name_->setDisabledLegible(true);
    // Every check of the code field goes through lookUp.
    code_->setCheck([this] { return lookUp(); });
}

// Trimmed, so a blank field of four spaces gives an empty code.
QString UserChoice::code() const { return codeText_.trimmed(); }

void UserChoice::show(const QString& code, const QString& login, const QString& name) {
    code_->setText(code);
    // Padded to the field widths so the text covers the whole field.
    login_->setText(login.leftJustified(10));
    name_->setText(name.leftJustified(50));
}

bool UserChoice::lookUp() {
    // A blank code is not refused but clears the choice, and the callback hears an empty code.
    if (codeText_.trimmed().isEmpty()) {
        show(blanks(4), {}, {});
        chosen_({});
        return true;
    }
    // padCode brings the typed text to four characters, the form the seek is made with.
    const QString code = QString::fromStdString(data::padCode(codeText_.toStdString(), 4));
    engine::WorkArea* usu = station::workspace().area("USU");
    // The && chain stops at the first failure, so a USU area that is not open, or an order that
    // cannot be set, also counts as not found.
    const bool found = usu && usu->setOrder(1) && data::seekText(*usu, code.toStdString());
    if (!found) {
        ui::warning(QStringLiteral("Usuário não Cadastrado"), QStringLiteral("Erro"));
        show(blanks(4), {}, {});
        chosen_({});
        ui::XSETFOCUS(code_);
        return true;
    }
    // The padded code is shown, along with the login and name of the record the seek landed on.
    show(code, QString::fromStdString(usu->text("USU_Login")),
         QString::fromStdString(usu->text("USU_Nome")));
    chosen_(code);
    return true;
}

}  // namespace corvane::access
