/*
 * Two small screens that each ask for one number and then run a report: TELA_COPIAS asks for the
 * number of copies of a quote, and TELA_MES asks for a month. Each builds a NumberScreen on the
 * stack, attaches a check to its field, gives it a confirm action and runs it modally. The field
 * writes into a local double that the confirm action reads.
 */
#include "reports/report_screens.h"

#include "ui/fonts.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QApplication>

namespace corvane::reports {
namespace {

// A dialog of one number field with "Confirmar" and "Fechar", wide enough
// for its caption to show whole in a window manager's title bar.
struct NumberScreen {
    ui::TemplateDialog dialog;
    ui::VoTget* field;

    NumberScreen(const QString& title, const QString& label, double* value)
        : dialog(title, {180, 62}, ui::fonts().OFONTEPADRAO, QApplication::activeWindow()) {
        dialog.addLabel(label, {22, 12, 70, 10});
        field = dialog.place(new ui::VoTget(value, QStringLiteral("99")), {94, 10, 24, 12});
        field->setFont(ui::fonts().OFONTEGETS);
    }

    // Fechar's action captures this, so the screen must stay in place while its dialog runs.
    void addButtons(std::function<void()> confirm) {
        dialog.addButton(QStringLiteral("Confirmar"), ui::BMPGRAVAR, {22, 38, 64, 17},
                         std::move(confirm));
        dialog.addButton(QStringLiteral("Fechar"), ui::BMPFECHAR, {94, 38, 64, 17},
                         [this] { dialog.reject(); });
    }
};

}  // namespace

void TELA_COPIAS(const Report<ReceiptArguments>& report, const QString& quoteCode,
                 const QString& origin) {
    double copies = 1;
    NumberScreen screen(QStringLiteral("Impressão de Orçamento"), QStringLiteral("Nro. de Cópias:"),
                        &copies);
    screen.field->setCheck([&copies] { return copies > 0; });
    screen.addButtons([&] {
        // The report runs only for a positive count; int(copies) drops any fraction.
        if (copies <= 0) return;
        TI(report, {quoteCode, origin, int(copies)});
        screen.dialog.accept();
    });
    screen.dialog.exec();
}

void TELA_MES(const Report<MonthArguments>& report) {
    double month = 1;
    NumberScreen screen(QStringLiteral("Escolha um Mês"), QStringLiteral("Mês:"), &month);
    screen.field->setCheck([&month] { return month >= 1 && month <= 12; });
    // The confirm action never accepts the dialog, so the dialog stays open after each report
    // until Fechar is pressed.
    screen.addButtons([&] {
        const int chosen = int(month);
        if (chosen < 1 || chosen > 12) {
            ui::warning(QString::number(chosen) + QStringLiteral(" O Mês precisa ser de 1 a 12"),
                        QStringLiteral("Erro"));
            return;
        }
        // The month goes to the report as two digits: 3 becomes "03".
        TI(report, {QStringLiteral("%1").arg(chosen, 2, 10, QLatin1Char('0'))});
    });
    screen.dialog.exec();
}

}  // namespace corvane::reports
