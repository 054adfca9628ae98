/*
 * Dialogs that collect a report's arguments and run it through TI: TELA_CORC asks for a quote code
 * and a number of copies, TELA_DATAS for a period, TELA_DATASCLI for a client and a period. The
 * dialogs that open tables live in an inner scope, so they are gone before the workspace is closed
 * after them; TELA_CORC opens and closes ORC only when called from the menu. CHECA_CORC checks a
 * code against ORC as the code field is left.
 */
#include "reports/quote_screens.h"

#include "business/quotes/quote_rules.h"
#include "ui/fonts.h"
#include "station/this_station.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"
#include "registers/definitions.h"
#include "registers/field_checks.h"
#include "reports/quote_receipts.h"
#include "reports/report_screens.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>

namespace corvane::reports {
namespace {

const QString kError = QStringLiteral("Erro");

// How the client pick dialog knows the client-and-period screen.
const QString kCaller = QStringLiteral("DatasCli");

// A date field at the rectangle, with its label left of it.
ui::VoTget* dateField(ui::TemplateDialog& dialog, const QString& label, QDate* date, int top) {
    dialog.addLabel(label, {8, top + 2, 60, 10});
    auto* field = dialog.place(new ui::VoTget(date), {70, top, 56, 12});
    field->setFont(ui::fonts().OFONTEGETS);
    return field;
}

void addButtons(ui::TemplateDialog& dialog, int top, std::function<void()> confirm) {
    // Confirm sits on the left and close on the right; close rejects the dialog, while confirm
    // runs whatever the caller passes.
    dialog.addButton(QStringLiteral("Confirmar"), ui::BMPGRAVAR, {8, top, 70, 17}, std::move(confirm));
    dialog.addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {84, top, 70, 17},
                     [&dialog] { dialog.reject(); });
}

}  // namespace

QString CHECA_CORC(const QString& code) {
    // An empty answer means the code can be printed, anything else is the message to show; a
    // workspace without ORC and a code not found by order 1 give the same not-found message.
    engine::WorkArea* quotes = station::workspace().find("ORC");
    if (!quotes) return QStringLiteral("Orçamento não Encontrado, tente outro Orçamento");
    quotes->setOrder(1);
    if (!data::seekWhole(*quotes, code.toStdString(), 10))
        return QStringLiteral("Orçamento não Encontrado, tente outro Orçamento");
    // No print bar for the stored situation means printable; otherwise the bar tells a cancelled
    // quote from a sold one.
    const auto bar = quotes::printBar(QString::fromStdString(quotes->stored("ORC_Situ")));
    if (!bar) return {};
    return *bar == quotes::PrintBar::Cancelled
               ? QStringLiteral("Orçamento Cancelado, não pode ser impresso")
               : QStringLiteral("Orçamento Transformado em Venda, não pode ser impresso");
}

void TELA_CORC(const Report<ReceiptArguments>& report, const QString& origin) {
    // From the menu only ORC is opened here and the whole workspace is closed after; from the
    // quote list the tables are left as found.
    const bool fromMenu = origin == kReceiptFromMenu;
    if (fromMenu) station::openFiles({"ORC"});
    // The code starts as ten spaces, the width codes are padded to.
    QString code(10, u' ');
    // Copies is a double bound to the field and is cast to int when the report runs.
    double copies = 1;
    {
        ui::TemplateDialog dialog(QStringLiteral("Impressão de Orçamento"), {162, 88},
                                  ui::fonts().OFONTEPADRAO, QApplication::activeWindow());
        dialog.addTitleLine(QStringLiteral("Impressão de Orçamento"), ui::fonts().OFONTETITULO);
        dialog.addLabel(QStringLiteral("Cód.Orc."), {8, 28, 60, 10});
        auto* codeField = dialog.place(new ui::VoTget(&code), {70, 26, 56, 12});
        dialog.addLabel(QStringLiteral("Cópias"), {8, 46, 60, 10});
        auto* copiesField =
            dialog.place(new ui::VoTget(&copies, QStringLiteral("99")), {70, 44, 20, 12});
        for (ui::VoTget* field : {codeField, copiesField}) field->setFont(ui::fonts().OFONTEGETS);
        // Left blank, the code is ten zeros, which no quote has.
        codeField->setCheck([&code, codeField] {
            // The typed code is padded to ten characters and shown padded before it is checked.
            code = QString::fromStdString(data::padCode(code.toStdString(), 10));
            codeField->setText(code);
            const QString refusal = CHECA_CORC(code);
            if (!refusal.isEmpty()) {
                ui::warning(refusal, kError);
                code = QString(10, u' ');
                codeField->setText(code);
            }
            // The check always lets focus leave; a refused code is blanked instead, and confirm
            // then refuses the blank code.
            return true;
        });
        // Copies must be positive before the field can be left.
        copiesField->setCheck([&copies] { return copies > 0; });
        addButtons(dialog, 66, [&] {
            if (code.trimmed().isEmpty()) {
                ui::warning(QStringLiteral("O Código do Orçamento precisa ser Preenchido"), kError);
                return;
            }
            // Zero or negative copies do nothing, with no message.
            if (copies <= 0) return;
            TI(report, {code, origin, int(copies)});
        });
        dialog.exec();
    }
    // Runs only after the dialog's scope has ended.
    if (fromMenu) station::workspace().closeAll();
}

void TELA_DATAS(const Report<PeriodArguments>& report) {
    QDate from = QDate::currentDate();
    QDate to = from;
    ui::TemplateDialog dialog(QStringLiteral("Datas"), {162, 66}, ui::fonts().OFONTEPADRAO,
                              QApplication::activeWindow());
    dateField(dialog, QStringLiteral("Data Inicial"), &from, 8);
    ui::VoTget* toField = dateField(dialog, QStringLiteral("Data Final"), &to, 26);
    // Here the period is checked on leaving the final date, and CHECADATAFINAL's answer decides
    // whether that field may be left.
    toField->setCheck([&] { return registers::CHECADATAFINAL(from, to, *toField); });
    // Confirm runs the report with the period as it stands, without checking it again.
    addButtons(dialog, 44, [&] { TI(report, {from, to}); });
    dialog.exec();
}

void TELA_DATASCLI(const Report<ClientPeriodArguments>& report) {
    // CLI is opened for the client lookup; the whole workspace is closed after the dialog.
    station::openFiles({"CLI"});
    QString code(6, u' ');
    QString name(50, u' ');
    QDate from = QDate::currentDate();
    QDate to = from;
    {
        ui::TemplateDialog dialog(QStringLiteral("Clientes / Datas"), {300, 84},
                                  ui::fonts().OFONTEPADRAO, QApplication::activeWindow());
        dialog.addLabel(QStringLiteral("Cliente"), {8, 10, 60, 10});
        auto* codeField = dialog.place(new ui::VoTget(&code), {70, 8, 36, 12});
        dialog.addButton(QString(), ui::BMPBUSCAR, {108, 7, 18, 14},
                         [codeField] { registers::pickClient(kCaller, *codeField); });
        auto* nameField = dialog.place(new ui::VoTget(&name), {130, 8, 164, 12});
        for (ui::VoTget* field : {codeField, nameField}) field->setFont(ui::fonts().OFONTEGETS);
        nameField->setDisabledLegible(true);
        registers::bindClientCode(kCaller, code, *codeField, *nameField);
        ui::VoTget* fromField = dateField(dialog, QStringLiteral("Data Inicial"), &from, 26);
        ui::VoTget* toField = dateField(dialog, QStringLiteral("Data Final"), &to, 44);
        // Here the period is checked on leaving the initial date.
        fromField->setCheck([&, toField] {
            // CHECADATAFINAL's answer is ignored, so the initial date can always be left.
            registers::CHECADATAFINAL(from, to, *toField);
            return true;
        });
        addButtons(dialog, 62, [&] {
            // Only the client code is required; the period goes as entered.
            if (code.trimmed().isEmpty()) {
                ui::warning(QStringLiteral("O Código do Cliente precisa ser Preenchido"), kError);
                return;
            }
            TI(report, {from, to, code});
        });
        dialog.exec();
    }
    station::workspace().closeAll();
}

}  // namespace corvane::reports
