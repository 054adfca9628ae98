/*
 * Asks for one client code and runs the given report for it. The client table is opened before the
 * dialog is built, and every table of the workspace is closed once the dialog ends. The code can
 * be typed or filled through the client pick dialog, which knows this screen by its caller tag;
 * the name and trade name fields sit beside it for display. Confirming refuses a blank code and
 * otherwise runs the report with it.
 */
#include "reports/report_screens.h"

#include "ui/fonts.h"
#include "station/this_station.h"
#include "registers/definitions.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>

namespace corvane::reports {

namespace {

// How the client pick dialog knows this screen.
const QString kCaller = QStringLiteral("PegaCli");

}  // namespace

void TELA_PEGACLI(const Report<ClientArguments>& report) {
    station::openFiles({"CLI"});
    // Each field is handed its string's address, and the confirm handler reads the code by
    // reference, so these strings must live until exec returns.
    QString code(6, u' ');
    QString name(50, u' ');
    QString tradeName(50, u' ');
    const QFont& fieldFont = ui::fonts().OFONTEGETS;
    ui::TemplateDialog dialog(QStringLiteral("Escolha um Cliente"), {272, 92},
                              ui::fonts().OFONTEPADRAO, QApplication::activeWindow());
    dialog.addLabel(QStringLiteral("Código"), {8, 10, 90, 10});
    auto* codeField = dialog.place(new ui::VoTget(&code), {100, 8, 36, 12});
    dialog.addButton(QString(), ui::BMPBUSCAR, {140, 7, 18, 14},
                     [codeField] { registers::pickClient(kCaller, *codeField); });
    dialog.addLabel(QStringLiteral("Nome / Razão Social"), {8, 28, 90, 10});
    auto* nameField = dialog.place(new ui::VoTget(&name), {100, 26, 164, 12});
    dialog.addLabel(QStringLiteral("Apelido / Nome Fantasia"), {8, 46, 90, 10});
    auto* tradeNameField = dialog.place(new ui::VoTget(&tradeName), {100, 44, 164, 12});
    for (ui::VoTget* field : {codeField, nameField, tradeNameField}) field->setFont(fieldFont);
    nameField->setDisabledLegible(true);
    tradeNameField->setDisabledLegible(true);
    registers::bindClientCode(kCaller, code, *codeField, *nameField, tradeNameField);
    dialog.addButton(QStringLiteral("Confirmar"), ui::BMPGRAVAR, {64, 68, 70, 17}, [&] {
        if (code.trimmed().isEmpty()) {
            ui::warning(QStringLiteral("O Código do Cliente precisa ser Preenchido"),
                        QStringLiteral("Erro"));
            return;
        }
        // The handler does not close the dialog itself, so the code is read as it stands at each
        // press.
        TI(report, {code});
    });
    dialog.addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {140, 68, 70, 17},
                     [&dialog] { dialog.reject(); });
    dialog.exec();
    // This closes all tables of the workspace, not only the client table opened above.
    station::workspace().closeAll();
}

}  // namespace corvane::reports
