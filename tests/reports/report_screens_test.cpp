// The screens reports start from, driven as a user drives them: the output
// choice, the copies, month and client screens, and the printer
// configuration saved to config.ini and read back.
#include "station/config/configuration.h"
#include "station/config/ini_file.h"
#include "station/this_station.h"
#include "reports/printer_settings_screen.h"
#include "reports/report_table.h"
#include "reports/report_screens.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/template_dialog.h"
#include "ui/fields/vo_tget.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "client_fixture.h"
#include "screen_driver.h"
#include "support/station_fixture.h"
#include "support/modal_driver.h"
#include "ui/fields/gui_test.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace corvane::reports {
namespace {

using test::beside;
using test::button;
using test::retype;
using test::whenShown;

// Each run of the test's reports: the output and what the screen passed.
struct ReportRun {
    // char(output) gives the letter the tests compare with: T, I, X or P.
    char output;
    std::variant<ReceiptArguments, MonthArguments, ClientArguments> arguments;
};
// A function-local static lets the capture-free, constexpr kRecorded actions reach the shared
// record.
std::vector<ReportRun>& recordedRuns() {
    static std::vector<ReportRun> all;
    return all;
}
// A Report whose action records the output and arguments instead of printing; its lambda captures
// nothing so it can be constexpr.
template <class Arguments>
constexpr Report<Arguments> kRecorded{[](ReportOutput output, const Arguments& arguments) {
    recordedRuns().push_back({char(output), arguments});
}};

class ReportScreensTest : public ui::test::GuiTest {
protected:
    // The record outlives each test, so the constructor clears it before the test runs.
    ReportScreensTest() { runs.clear(); }

    std::vector<ReportRun>& runs = recordedRuns();
    corvane::test::StationFixture station;
};

// The action for the "Escolha ?" window is registered before TI is called, because TI shows the
// choice and waits on it. Focus must start on Tela, and each button click runs the report once
// with that output.
TEST_F(ReportScreensTest, EachOutputButtonRunsTheReportAndClosesTheChoice) {
    const struct {
        const char* caption;
        char letter;
    } outputs[] = {{"Tela", 'T'}, {"Impressora", 'I'}, {"Arquivo Texto", 'X'}, {"PDF", 'P'}};
    for (const auto& o : outputs) {
        bool focusOnScreen = false;
        whenShown(QStringLiteral("Escolha ?"), [&](QWidget* choice) {
            focusOnScreen = QApplication::focusWidget() == button(choice, QStringLiteral("Tela"));
            button(choice, QString::fromLatin1(o.caption))->click();
        });
        TI(kRecorded<ReceiptArguments>,
           {QStringLiteral("0000000001"), QStringLiteral("Rel"), 2});
        EXPECT_TRUE(focusOnScreen);
    }
    ASSERT_EQ(runs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].output, outputs[i].letter);
        EXPECT_EQ(std::get<ReceiptArguments>(runs[i].arguments),
                  (ReceiptArguments{QStringLiteral("0000000001"), QStringLiteral("Rel"), 2}));
    }
}

// The choice is registered inside the copies screen's action because it only appears after
// Confirmar; the 3 typed as copies reaches the report's arguments.
TEST_F(ReportScreensTest, TheCopiesScreenPassesTheQuoteAndItsCopies) {
    whenShown(QStringLiteral("Impressão de Orçamento"), [&](QWidget* screen) {
        retype(beside<ui::VoTget>(screen, QStringLiteral("Nro. de Cópias:")), QStringLiteral("3"));
        whenShown(QStringLiteral("Escolha ?"),
                  [](QWidget* choice) { button(choice, QStringLiteral("Impressora"))->click(); });
        button(screen, QStringLiteral("Confirmar"))->click();
    });
    TELA_COPIAS(kRecorded<ReceiptArguments>, QStringLiteral("0000000007"),
                QStringLiteral("Manut_ORC"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(std::get<ReceiptArguments>(runs[0].arguments),
              (ReceiptArguments{QStringLiteral("0000000007"), QStringLiteral("Manut_ORC"), 3}));
}

// 13 is refused, so Tab leaves focus on the month field. After 2 is entered, Confirmar runs the
// report yet the screen stays open until Fechar, and the month reaches the report as "02".
TEST_F(ReportScreensTest, TheMonthScreenTakesOneToTwelveAndStaysOpen) {
    ui::ScriptedMessages boxes;
    whenShown(QStringLiteral("Escolha um Mês"), [&](QWidget* screen) {
        ui::VoTget* month = beside<ui::VoTget>(screen, QStringLiteral("Mês:"));
        retype(month, QStringLiteral("13"));
        QTest::keyClick(month, Qt::Key_Tab);
        corvane::test::settleFocus();
        const bool kept = QApplication::focusWidget() == month;
        retype(month, QStringLiteral("2"));
        whenShown(QStringLiteral("Escolha ?"), [kept](QWidget* choice) {
            EXPECT_TRUE(kept);
            button(choice, QStringLiteral("Tela"))->click();
        });
        button(screen, QStringLiteral("Confirmar"))->click();
        EXPECT_TRUE(screen->isVisible());
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TELA_MES(kRecorded<MonthArguments>);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(std::get<MonthArguments>(runs[0].arguments), MonthArguments{QStringLiteral("02")});
}

// Confirmar with no code shows an error box first. Picking from the search dialog fills the code,
// and Tab out of it loads the name and trade name from CLI00.DBF.
TEST_F(ReportScreensTest, TheClientScreenWantsAKnownClient) {
    test::addClients(station.dir.file("CLI00.DBF"),
                     {{{"CLI_Codigo", "000012"}, {"CLI_Nome", "Márcia Lopes"}, {"CLI_Fanta", "Doceria da Márcia"}}});
    ui::ScriptedMessages boxes;
    QString picked, name, tradeName;
    whenShown(QStringLiteral("Escolha um Cliente"), [&](QWidget* screen) {
        button(screen, QStringLiteral("Confirmar"))->click();
        ui::VoTget* code = beside<ui::VoTget>(screen, QStringLiteral("Código"));
        // The search button beside the code opens the client pick dialog.
        whenShown(QStringLiteral("Busca de Clientes"),
                  [](QWidget* pick) { button(pick, QStringLiteral("Selecionar"))->click(); });
        // Clicks every button with no caption, which here is only the search button beside the
        // code.
        for (auto* b : screen->findChildren<QPushButton*>())
            if (b->text().isEmpty()) b->click();
        picked = code->text();
        screen->activateWindow();
        EXPECT_TRUE(corvane::test::waitActive(screen));
        corvane::test::settleFocus();
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Tab);
        name = beside<ui::VoTget>(screen, QStringLiteral("Nome / Razão Social"))->text().trimmed();
        tradeName = beside<ui::VoTget>(screen, QStringLiteral("Apelido / Nome Fantasia"))->text().trimmed();
        whenShown(QStringLiteral("Escolha ?"),
                  [](QWidget* choice) { button(choice, QStringLiteral("PDF"))->click(); });
        button(screen, QStringLiteral("Confirmar"))->click();
        EXPECT_TRUE(screen->isVisible());
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TELA_PEGACLI(kRecorded<ClientArguments>);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("O Código do Cliente precisa ser Preenchido"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Erro"));
    EXPECT_EQ(picked, QStringLiteral("000012"));
    EXPECT_EQ(name, QStringLiteral("Márcia Lopes"));
    EXPECT_EQ(tradeName, QStringLiteral("Doceria da Márcia"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].output, 'P');
    EXPECT_EQ(std::get<ClientArguments>(runs[0].arguments), ClientArguments{QStringLiteral("000012")});
    // No open areas remain after TELA_PEGACLI returns, so the screen closes the client table it
    // used.
    EXPECT_TRUE(station::workspace().areas().empty());
}

// CRIAINI writes config.ini, which is then read into the settings. On the screen the port stays
// disabled until a text printer kind is chosen. LPT2's default destination /dev/usb/lp1 is
// replaced by a queue name, and the logo sizes are typed with decimal commas.
TEST_F(ReportScreensTest, ThePrinterConfigurationIsSavedAndReadBack) {
    const QString folder = station::workingFolder();
    ASSERT_TRUE(station::CRIAINI(folder));
    station::readConfiguration(folder, station::settings());
    const QString logo = folder + QStringLiteral("/logo.bmp");
    ui::ScriptedMessages boxes;
    ui::ScriptedFileDialogs dialogs([&](const ui::FileDialogRequest&) { return logo; });
    bool portStartedDisabled = false;
    whenShown(QStringLiteral("Configuração de Tipo de Impressão"), [&](QWidget* screen) {
        auto* kind = beside<ui::ChoiceBox>(screen, QStringLiteral("Tipo da Impressora"));
        auto* port = beside<ui::ChoiceBox>(screen, QStringLiteral("Porta"));
        portStartedDisabled = !port->isEnabled();
        kind->setCurrentText(QStringLiteral("Texto(Matriciais)"));
        EXPECT_TRUE(port->isEnabled());
        port->setCurrentText(QStringLiteral("LPT2"));
        auto* destination = beside<QComboBox>(screen, QStringLiteral("Destino:"));
        EXPECT_EQ(destination->currentText(), QStringLiteral("/dev/usb/lp1"));
        destination->setCurrentText(QStringLiteral("Balcao"));
        retype(beside<ui::VoTget>(screen, QStringLiteral("No Cabeçalho da Impressão com Impressora "
                                                         "Jato de Tinta/Laser deseja imprimir um "
                                                         "logotipo (S/N):")),
               QStringLiteral("s"));
        // The caption-less button opens the file dialog for the logo, and the scripted dialog
        // returns logo.bmp.
        for (auto* b : screen->findChildren<QPushButton*>())
            if (b->text().isEmpty()) b->click();
        retype(beside<ui::VoTget>(screen, QStringLiteral("Largura do Logotipo em CM:")), QStringLiteral("16,5"));
        retype(beside<ui::VoTget>(screen, QStringLiteral("Altura do Logotipo em CM:")), QStringLiteral("3,25"));
        // Tab moves off the field last typed in before Gravar is pressed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        button(screen, QStringLiteral("Gravar"))->click();
    });
    TIPOI();
    EXPECT_TRUE(portStartedDisabled);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Dados Alterados com Sucesso"));
    EXPECT_EQ(boxes.shown[0].title, QString());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Escolha o Arquivo que será usado no lugar do cabeçalho"));
    EXPECT_EQ(dialogs.asked[0].filter, QStringLiteral("*.bmp"));

    const station::IniFile ini(station::configPath(folder).toStdString());
    EXPECT_EQ(ini.text("TI", "TG"), "T");
    EXPECT_EQ(ini.text("TI", "PORTA"), "LPT2");
    EXPECT_EQ(ini.text("TI", "IMPRIMIRI"), "S");
    EXPECT_EQ(ini.text("TI", "PATHIMAGEM"), logo.toStdString());
    // The typed 16,5 is stored with a dot and two decimals, and the LPT2 mapping goes to the
    // PORTAS section.
    EXPECT_EQ(ini.text("TI", "LIMAGEM"), "16.50");
    EXPECT_EQ(ini.text("TI", "AIMAGEM"), "3.25");
    EXPECT_EQ(ini.text("PORTAS", "LPT2"), "Balcao");
    const station::Settings& s = station::settings();
    EXPECT_EQ(s.printer.kind, QStringLiteral("T"));
    EXPECT_EQ(s.printer.port, QStringLiteral("LPT2"));
    EXPECT_DOUBLE_EQ(s.printer.pictureWidth, 16.5);

    // The next start reads what was saved.
    station::Settings next;
    // A fresh Settings read from the same folder shows the saved values survive a restart.
    station::readConfiguration(folder, next);
    EXPECT_EQ(next.printer.kind, QStringLiteral("T"));
    EXPECT_EQ(next.printer.headerPicture, QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(next.printer.pictureWidth, 16.5);
    EXPECT_DOUBLE_EQ(next.printer.pictureHeight, 3.25);

    // And the screen shows it again; "Fechar" changes nothing.
    QString shownWidth;
    whenShown(QStringLiteral("Configuração de Tipo de Impressão"), [&](QWidget* screen) {
        shownWidth = beside<ui::VoTget>(screen, QStringLiteral("Largura do Logotipo em CM:"))->text();
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TIPOI();
    // The saved width comes back shown with a comma and two decimals; Fechar saves nothing, so no
    // second box appears.
    EXPECT_EQ(shownWidth.trimmed(), QStringLiteral("16,50"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
}  // namespace corvane::reports
