// The screens of the quote printouts driven as a user drives them: the quote
// list's "Imprimir" and the menu's receipt screen down to the receipt's file,
// and the quote configuration saved to config.ini.
#include "station/config/ini_file.h"
#include "station/this_station.h"
#include "quotes/quote_list.h"
#include "reports/quote_screens.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include "quote_printout_test.h"
#include "reports_fixture.h"
#include "screen_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::reports {
namespace {

using corvane::test::settleFocus;
using test::beside;
using test::button;
using test::retype;
using test::whenShown;
using test::withGoldenDate;

// Each test gets a recorder for the message boxes and a file dialog that answers every request
// with `file`. A receipt sent to "Arquivo Texto" therefore lands at out("recibo.txt"), and the
// texts of the boxes can be compared afterwards in the order they were shown.
class QuoteScreensTest : public test::QuotePrintoutTest {
protected:
    // The output choice answered with "Arquivo Texto", the file asked for
    // answered with `file`.
    void chooseTextFile() {
        // This only arms a handler. It must be called before the click that raises the choice.
        // When the copies screen comes first, it is called from inside that screen's handler, just
        // before "Confirmar".
        whenShown(QStringLiteral("Escolha ?"),
                  [](QWidget* choice) { button(choice, QStringLiteral("Arquivo Texto"))->click(); });
    }

    // Texts of every box shown so far, in the order recorded, so a test can compare the whole
    // sequence at once; empty when no box came up.
    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const ui::ShownMessage& m : boxes.shown) out.push_back(m.text);
        return out;
    }

    ui::ScriptedMessages boxes;
    std::string file = out("recibo.txt");
    // The lambda reads `file` at each request rather than at construction, so the path in force
    // when the dialog is asked is the one used.
    ui::ScriptedFileDialogs dialogs{
        [this](const ui::FileDialogRequest&) { return QString::fromStdString(file); }};
};

TEST_F(QuoteScreensTest, ImprimirOnTheQuoteListPrintsTheSelectedQuoteAndLeavesItsTablesOpen) {
    // The five tables are opened before the list so the test can check afterwards that printing
    // left each of them open.
    station::openFiles({"CLI", "ITE", "ORC", "TOR", "IOR"});
    {
        // The list lives in its own scope, so it is destroyed before the tables are closed and the
        // file is read.
        quotes::QuoteList list(nullptr);
        corvane::test::showActive(list);
        // A quick search for "42" must select the receipt quote; the ASSERT stops the test if
        // another quote was selected, since the golden would then not apply.
        list.controls().quickCode->setText(QStringLiteral("42"));
        list.quickSearch();
        ASSERT_EQ(list.selectedCode(), QString::fromLatin1(test::kReceiptQuote));
        // The choice screen only comes up after "Confirmar", so its handler is armed first, inside
        // the copies screen's handler.
        whenShown(QStringLiteral("Impressão de Orçamento"), [this](QWidget* copies) {
            chooseTextFile();
            button(copies, QStringLiteral("Confirmar"))->click();
        });
        list.button(QStringLiteral("Imprimir"))->click();
        // Each alias must still be found in the workspace after printing; the alias is streamed so
        // a failure names the table.
        for (const char* alias : {"CLI", "ITE", "ORC", "TOR", "IOR"})
            EXPECT_NE(station::workspace().find(alias), nullptr) << alias;
    }
    // The receipt is only read and compared with the golden once the list is gone and all tables
    // are closed.
    station::workspace().closeAll();
    EXPECT_EQ(withGoldenDate(corvane::test::readFile(file)), test::golden("comprovante48_2linhas.txt"));
    // Exactly one box is expected, the success message, which shows no error box came up on the
    // way.
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Arquivo Gerado com Sucesso")});
}

TEST_F(QuoteScreensTest, TheMenuScreenChecksTheCodeOnLeavingItAndStaysOpenAfterAReceipt) {
    // The settings are chosen so the receipt matches the golden compared at the end of this test.
    configure(40, false, false);
    std::vector<QString> codesAfterCheck;
    whenShown(QStringLiteral("Impressão de Orçamento"), [&](QWidget* screen) {
        ui::VoTget* code = beside<ui::VoTget>(screen, QStringLiteral("Cód.Orc."));
        ui::VoTget* copies = beside<ui::VoTget>(screen, QStringLiteral("Cópias"));
        // "Confirmar" with the code still blank gives the first expected box, the one asking for
        // the code to be filled.
        button(screen, QStringLiteral("Confirmar"))->click();
        // Leaving the field with 45, 46 and 99 gives the cancelled, turned-into-a-sale and
        // not-found boxes in turn, and each refused code is cleared. 42 is accepted and padded to
        // ten digits, "0000000042".
        for (const char* typed : {"45", "46", "99", "42"}) {
            retype(code, QString::fromLatin1(typed));
            // Tab followed by settleFocus lets the check that runs when the field is left finish
            // before the text is read.
            QTest::keyClick(code, Qt::Key_Tab);
            settleFocus();
            codesAfterCheck.push_back(code->text().trimmed());
        }
        // No copies are no receipt.
        retype(copies, QStringLiteral("0"));
        QTest::keyClick(copies, Qt::Key_Tab);
        settleFocus();
        // Focus staying on the copies field is how 0 shows as refused; no box is expected for it.
        EXPECT_EQ(QApplication::focusWidget(), copies);
        retype(copies, QStringLiteral("1"));
        chooseTextFile();
        button(screen, QStringLiteral("Confirmar"))->click();
        // After the receipt is written the screen is still shown, and only "Fechar" closes it,
        // which lets TELA_CORC return.
        EXPECT_TRUE(screen->isVisible());
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TELA_CORC(kQuoteReceipt, kReceiptFromMenu);
    EXPECT_EQ(codesAfterCheck,
              (std::vector<QString>{{}, {}, {}, QStringLiteral("0000000042")}));
    EXPECT_EQ(texts(), (std::vector<QString>{
                           QStringLiteral("O Código do Orçamento precisa ser Preenchido"),
                           QStringLiteral("Orçamento Cancelado, não pode ser impresso"),
                           QStringLiteral("Orçamento Transformado em Venda, não pode ser impresso"),
                           QStringLiteral("Orçamento não Encontrado, tente outro Orçamento"),
                           QStringLiteral("Arquivo Gerado com Sucesso")}));
    EXPECT_EQ(withGoldenDate(corvane::test::readFile(file)),
              test::golden("comprovante40_1linha_sem_obs.txt"));
    // No work area is left open once the screen has closed.
    EXPECT_TRUE(station::workspace().areas().empty());
}

TEST_F(QuoteScreensTest, TheQuoteConfigurationIsSavedToConfigIniAndTakenAtOnce) {
    // `refused` is null for the field where no wrong value is tried, so only three of the four
    // fields add to refusedKept.
    const struct {
        const char* label;
        const char* refused;
        const char* accepted;
    } fields[] = {
        {"Imprimir o Orçamento em quantas colunas (40/48/80):", "60", "80"},
        {"Quantas linhas pular depois da impressão do Orçamento de 40 ou 48 colunas:", nullptr, "7"},
        {"Na Impressão do Orçamento, imprimir os produtos em 1 ou 2 linhas (1/2):", "3", "1"},
        {"Deseja Imprimir a Observação na Impressão do Orçamento(S/N):", "x", "n"},
    };
    std::vector<bool> refusedKept;
    whenShown(QStringLiteral("Configuração de Orçamentos"), [&](QWidget* screen) {
        for (const auto& f : fields) {
            auto* field = beside<ui::VoTget>(screen, QString::fromUtf8(f.label));
            if (f.refused) {
                retype(field, QString::fromLatin1(f.refused));
                QTest::keyClick(field, Qt::Key_Tab);
                settleFocus();
                // Focus still on the field after Tab means the value was refused.
                refusedKept.push_back(QApplication::focusWidget() == field);
            }
            retype(field, QString::fromLatin1(f.accepted));
            QTest::keyClick(field, Qt::Key_Tab);
            settleFocus();
        }
        button(screen, QStringLiteral("Gravar"))->click();
    });
    CONFIG_ORC();
    // One entry for each field that had a refused value, and every one of those values kept the
    // focus.
    EXPECT_EQ(refusedKept, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Configurações Gravadas com Sucesso !")});
    const station::Settings& s = station::settings();
    EXPECT_EQ(s.receipt.columns, QStringLiteral("80"));
    EXPECT_EQ(s.receipt.feedLines, 7);
    EXPECT_EQ(s.receipt.linesPerItem, QStringLiteral("1"));
    // The "n" that was typed is taken and stored as "N".
    EXPECT_EQ(s.receipt.printRemarks, QStringLiteral("N"));
    // The saved values go under the CONFIGORC section of out("config.ini"), read back here with a
    // fresh IniFile.
    station::IniFile ini(out("config.ini"));
    EXPECT_EQ(ini.value("CONFIGORC", "COLORC"), "80");
    EXPECT_EQ(ini.value("CONFIGORC", "LINORC"), "7");
    EXPECT_EQ(ini.value("CONFIGORC", "CORC12"), "1");
    EXPECT_EQ(ini.value("CONFIGORC", "OBSORC"), "N");

    // "Fechar" keeps what was saved.
    whenShown(QStringLiteral("Configuração de Orçamentos"), [&](QWidget* screen) {
        // "40" is typed without leaving the field, then "Fechar" is pressed; both the settings and
        // the ini must still hold "80".
        retype(beside<ui::VoTget>(screen, QString::fromUtf8(fields[0].label)), QStringLiteral("40"));
        button(screen, QStringLiteral("Fechar"))->click();
    });
    CONFIG_ORC();
    EXPECT_EQ(s.receipt.columns, QStringLiteral("80"));
    EXPECT_EQ(station::IniFile(out("config.ini")).value("CONFIGORC", "COLORC"), "80");
}

// The menu's receipt screen: a code left blank is no quote, and says so when
// the field is left.
TEST_F(QuoteScreensTest, TheMenuScreenSaysABlankCodeIsNoQuote) {
    bool stayed = false;
    whenShown(QStringLiteral("Impressão de Orçamento"), [&](QWidget* screen) {
        ui::VoTget* code = beside<ui::VoTget>(screen, QStringLiteral("Cód.Orc."));
        // The field is focused and left empty, so only its check on leaving runs, with no
        // "Confirmar".
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Tab);
        // An ASSERT inside the lambda returns only from the lambda if no box comes up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown.empty(); }));
        stayed = code->text().trimmed().isEmpty();
        button(screen, QStringLiteral("Fechar"))->click();
    });
    TELA_CORC(kQuoteReceipt, kReceiptFromMenu);
    EXPECT_TRUE(stayed);
    // A blank code left by Tab gives the not-found box. A blank code at "Confirmar" gives the
    // "precisa ser Preenchido" box instead, as the earlier test shows.
    EXPECT_EQ(texts(), std::vector<QString>{
                           QStringLiteral("Orçamento não Encontrado, tente outro Orçamento")});
}

// A receipt written to a file from the quote list: the screens over the
// list close one after the other and a box says the file was made; the
// list then has the keyboard again, with no window manager to give it back.
class ReceiptToFileTest : public test::QuotePrintoutTest {};

TEST_F(ReceiptToFileTest, TheQuoteListHasTheKeyboardAgainAfterwards) {
    // This fixture has no scripted boxes or dialogs of its own, so the file dialog is scripted
    // locally.
    const std::string file = out("recibo.txt");
    ui::ScriptedFileDialogs dialogs(
        [&](const ui::FileDialogRequest&) { return QString::fromStdString(file); });
    station::openFiles({"CLI", "ITE", "ORC", "TOR", "IOR"});
    {
        quotes::QuoteList list(nullptr);
        corvane::test::showActive(list);
        list.controls().quickCode->setText(QStringLiteral("42"));
        list.quickSearch();
        // The box is a real one, answered with its button.
        QString said;
        // Every 5 ms the timer looks for a modal message box, keeps its text and clicks its first
        // button. It fires from inside the box's own event loop, so the real box gets answered.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->buttons().first()->click();
            }
        });
        answer.start(5);
        // The choice handler is armed inside the copies handler, because the choice screen only
        // appears after "Confirmar".
        whenShown(QStringLiteral("Impressão de Orçamento"), [](QWidget* copies) {
            whenShown(QStringLiteral("Escolha ?"), [](QWidget* choice) {
                button(choice, QStringLiteral("Arquivo Texto"))->click();
            });
            button(copies, QStringLiteral("Confirmar"))->click();
        });
        list.button(QStringLiteral("Imprimir"))->click();
        EXPECT_EQ(said, QStringLiteral("Arquivo Gerado com Sucesso"));
        // Waits until the list is the active window again, then sends Escape to whatever has the
        // focus. The list closing shows the keyboard came back to it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &list; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(list.isVisible());
    }
    station::workspace().closeAll();
    // Only checks that a receipt was written, not its contents.
    EXPECT_FALSE(corvane::test::readFile(file).empty());
}

}  // namespace
}  // namespace corvane::reports
