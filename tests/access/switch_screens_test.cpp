// The three switch screens as the menu runs them: what they refuse, what
// they store in C000 (enciphered) and in the settings, and what they log.
#include "access/switch_screens.h"
#include "station/this_station.h"
#include "data/catalogue_files.h"
#include "data/switch_cipher.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/template_dialog.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

namespace corvane::access {
namespace {

// Drives the three switch screens and reads back what they leave in C000, the station settings and
// LOG00.
class SwitchScreensTest : public ::testing::Test {
protected:
    // Closes every work area and deletes deferred widgets, so any dialog a screen left behind
    // shows up as a remaining top-level widget.
    void TearDown() override {
        station::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Runs the screen with its tables open, choosing `choice` and pressing
    // "Gravar" (or "Fechar" when choice is empty). Answers the screen's
    // preselected choice.
    QString run(void (*screen)(), const std::vector<std::string>& tables, const QString& choice) {
        // The choice the screen showed before the test changed it, which lets each test check what
        // the screen preselected.
        QString preselected;
        // The handler runs when the screen's dialog is shown, so it drives the dialog from inside
        // the call to screen() below.
        test::whenShown<ui::TemplateDialog>([&](ui::TemplateDialog& dialog) {
            auto* box = dialog.findChild<ui::ChoiceBox*>();
            ASSERT_NE(box, nullptr);
            preselected = box->currentText();
            // Each screen offers two choices, "Sim" and "Não".
            EXPECT_EQ(box->count(), 2);
            if (choice.isEmpty()) {
                test::buttonCaptioned(dialog, "Fechar")->click();
                return;
            }
            box->setCurrentIndex(box->findText(choice));
            test::buttonCaptioned(dialog, "Gravar")->click();
        });
        // The screen expects its tables already open. The check after it requires that it closes
        // them all on return, including when it refuses or is closed.
        station::openFiles(tables);
        screen();
        EXPECT_TRUE(station::workspace().areas().empty());
        return preselected;
    }

    // The three switches as stored: their deciphered words.
    std::vector<std::string> stored() {
        // A separate workspace reads C000 from disk, as another station would, not through the
        // station's own open areas.
        engine::Workspace ws;
        ws.use(station.dir.file("C000"));
        std::vector<std::string> words;
        for (const char* field : {"C_1", "C_2", "C_3"}) {
            std::string value = ws.current()->stored(field);
            // The stored value is padded with spaces, which are trimmed before deciphering. An
            // all-space value gives npos + 1 == 0 and is emptied.
            value.erase(value.find_last_not_of(' ') + 1);
            words.push_back(data::decipher(value));
        }
        return words;
    }

    // The three settings flags in the order login, permissions, log. For example, "SNN" means only
    // the login is on.
    QString switches() const {
        const station::Settings& s = station::settings();
        return s.access.login + s.access.permissions + s.access.log;
    }

    // The LOG_Desc of each log record, in the file's order.
    std::vector<std::string> logTexts() {
        engine::Workspace ws;
        ws.use(station.dir.file("LOG00"));
        std::vector<std::string> texts;
        for (ws.current()->goTop(); !ws.current()->eof(); ws.current()->skip())
            texts.push_back(ws.current()->text("LOG_Desc"));
        return texts;
    }

    test::StationFixture station;
};

// With no user, the login screen refuses. While the login is off, the permission and log screens
// refuse too. Each refusal leaves C000 at its starting words.
TEST_F(SwitchScreensTest, LoginNeedsAUserAndTheOthersNeedTheLogin) {
    ui::ScriptedMessages boxes;
    station::openFiles({"USU", "C00"});
    CONFIG_LOGIN();
    station::openFiles({"C00"});
    CONFIG_PER();
    station::openFiles({"C00"});
    CONFIG_LOG();
    EXPECT_TRUE(station::workspace().areas().empty());
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text,
              "Pelo menos 1 usuário deve estar cadastrado para poder habilitar o Login de "
              "Usuários, cadastre os usuários em Utilitários->Usuários->Manutenção de Usuários");
    const QString needsLogin =
        "O Login de Usuários Precisa estar habilitado para poder utilizar a Permissão de Usuários";
    EXPECT_EQ(boxes.shown[1].text, needsLogin);
    EXPECT_EQ(boxes.shown[2].text, needsLogin);
    for (const ui::ShownMessage& m : boxes.shown) {
        EXPECT_EQ(m.title, "Erro");
        EXPECT_EQ(m.kind, ui::MessageKind::Warning);
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"No", "Nao", "No"}));

    // A deleted user is no user.
    station.addUser("0001", "Ana", "ana", "x");
    {
        // A separate workspace locks the record before deleting it, leaving USU00 with one deleted
        // user.
        engine::Workspace ws;
        ws.settings().deletedHidden = true;
        ws.use(station.dir.file("USU00"));
        ws.current()->goTop();
        ws.current()->rlock();
        ws.current()->deleteRecord();
    }
    station::openFiles({"USU", "C00"});
    CONFIG_LOGIN();
    // One message more: the login screen refused again.
    EXPECT_EQ(boxes.shown.size(), 4u);
}

TEST_F(SwitchScreensTest, EachScreenStoresItsSwitchAndLoginOffTakesTheOthersWithIt) {
    station.addUser("0001", "Ana", "ana", "x");
    station.logIn("0001");
    station::Settings& s = station::settings();
    // All three switches start off in the settings, matching the starting words in C000.
    s.access.login = s.access.permissions = s.access.log = "N";
    ui::ScriptedMessages boxes;

    EXPECT_EQ(run(CONFIG_LOGIN, {"USU", "C00"}, "Sim"), "Não");
    EXPECT_EQ(stored(), (std::vector<std::string>{"Yes", "Nao", "No"}));
    EXPECT_EQ(switches(), "SNN");
    // The log screen runs before the permission screen; both are allowed now that the login is on.
    EXPECT_EQ(run(CONFIG_LOG, {"C00"}, "Sim"), "Não");
    EXPECT_EQ(run(CONFIG_PER, {"C00"}, "Sim"), "Não");
    // Each switch field has its own stored words, so the three words are compared field by field.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Yes", "Sim", "Si"}));
    EXPECT_EQ(switches(), "SSS");
    // Switching login on again leaves the others as they are.
    EXPECT_EQ(run(CONFIG_LOGIN, {"USU", "C00"}, "Sim"), "Sim");
    EXPECT_EQ(switches(), "SSS");
    // "Fechar" stores nothing.
    EXPECT_EQ(run(CONFIG_PER, {"C00"}, ""), "Sim");
    // Switching the login off stores the off words for all three fields and clears all three
    // flags.
    EXPECT_EQ(run(CONFIG_LOGIN, {"USU", "C00"}, "Não"), "Sim");
    EXPECT_EQ(stored(), (std::vector<std::string>{"No", "Nao", "No"}));
    EXPECT_EQ(switches(), "NNN");

    // Every save said so. Only the saves made with the log and the login
    // both on afterwards were logged: not the first, nor the last.
    int saved = 0;
    for (const ui::ShownMessage& m : boxes.shown) {
        EXPECT_EQ(m.text, "Configurações Gravadas com Sucesso !");
        EXPECT_EQ(m.title, "Informação");
        ++saved;
    }
    // Five saves, from the runs with "Sim" or "Não" chosen; the "Fechar" run showed nothing.
    EXPECT_EQ(saved, 5);
    // Traced: the first login run saved with the log off, and the last one turned it off. That
    // leaves the log, permission and second login runs.
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"Alterada Configuração de Log de Usuários",
                                        "Alterada Configuração de Permissão de Usuários",
                                        "Alterada Configuração de Login de Usuários"}));
}

// Another workspace holds the C000 record. The screen cannot save, says so, and leaves both the
// settings and the file as they were.
TEST_F(SwitchScreensTest, ASwitchRecordHeldElsewhereIsLeftAloneAndSaidSo) {
    station.addUser("0001", "Ana", "ana", "x");
    engine::Workspace other;
    other.use(station.dir.file("C000"));
    other.current()->goTop();
    ASSERT_TRUE(other.current()->rlock());
    ui::ScriptedMessages boxes;
    run(CONFIG_LOGIN, {"USU", "C00"}, "Sim");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Não Consegui Gravar, tente novamente");
    EXPECT_EQ(station::settings().access.login, "N");
    other.current()->unlock();
    EXPECT_EQ(stored(), (std::vector<std::string>{"No", "Nao", "No"}));
}

}  // namespace
}  // namespace corvane::access
