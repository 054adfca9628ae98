// The login: who is let in (the whole login, the exact password, active
// users only) and what the screen does when it is given up.
#include "access/login.h"
#include "app/global_settings.h"
#include "app/station.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QTest>
#include <gtest/gtest.h>

namespace corvane::access {
namespace {

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        station.addUser("0001", "Ana Souza", "ana", "Segredo1");
        station.addUser("0002", "Bruno Lima", "bruno", "abc", "I");
        station.addUser("0003", "Carla Dias", "carla.dias", "x y");
        // A second user with Ana's login, added later: never tried.
        station.addUser("0004", "Ana Outra", "ana", "outra");
    }
    void TearDown() override {
        app::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    test::StationFixture station;
};

TEST_F(LoginTest, OnlyTheWholeLoginTheExactPasswordAndAnActiveUserGetIn) {
    struct Case {
        const char* login;
        const char* password;
        const char* user;  // logged in as; nullptr: refused
    } cases[] = {
        {"ana", "Segredo1", "0001"},
        {"ana", "segredo1", nullptr},     // the password's letter case counts
        {"ana", "Segredo", nullptr},      // all ten characters count
        {"ana", "Segredo1 x", nullptr},
        {"Ana", "Segredo1", nullptr},     // so does the login's
        {"an", "Segredo1", nullptr},      // a login's beginning is not the login
        {"ana", "outra", nullptr},        // only the first user of a login is tried
        {"bruno", "abc", nullptr},        // inactive
        {"carla.dias", "x y", "0003"},
        {"carla.dias", "x  y", nullptr},
        {"", "", nullptr},
    };
    app::openFiles({"USU"});
    for (const Case& c : cases) {
        app::globals().AMB_CODUSU = "    ";
        EXPECT_EQ(CHECA_LOGIN(c.login, c.password), c.user != nullptr)
            << c.login << "/" << c.password;
        EXPECT_EQ(app::globals().AMB_CODUSU, c.user ? c.user : "    ") << c.login;
    }
}

TEST_F(LoginTest, AWrongPasswordKeepsTheScreenAndWhatWasTyped) {
    ui::ScriptedMessages boxes;
    test::whenShown<LoginScreen>([&](LoginScreen& screen) {
        EXPECT_EQ(screen.windowTitle(), "Identifique-se");
        EXPECT_EQ(screen.passwordField()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(screen.loginField(), "ana");
        QTest::keyClicks(screen.passwordField(), "segredo1");
        screen.confirmButton()->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(boxes.shown[0].text, "Login ou Senha Incorretos");
        EXPECT_EQ(boxes.shown[0].title, "Erro");
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.loginField()->text().trimmed(), "ana");
        EXPECT_EQ(screen.passwordField()->text().trimmed(), "segredo1");

        screen.passwordField()->selectAll();
        QTest::keyClicks(screen.passwordField(), "Segredo1");
        screen.confirmButton()->click();
        EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_TRUE(TELA_LOGIN());
    EXPECT_EQ(app::globals().AMB_CODUSU, "0001");
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(app::workspace().areas().empty());
}

TEST_F(LoginTest, GivingUpTheScreenInAnyWayIsNoLogin) {
    const std::vector<std::function<void(LoginScreen&)>> waysOut = {
        [](LoginScreen& s) { test::buttonCaptioned(s, "Fechar")->click(); },
        [](LoginScreen& s) { QTest::keyClick(&s, Qt::Key_Escape); },
        [](LoginScreen& s) { s.close(); },
        // A right login, never confirmed.
        [](LoginScreen& s) {
            QTest::keyClicks(s.loginField(), "ana");
            QTest::keyClicks(s.passwordField(), "Segredo1");
            QTest::keyClick(&s, Qt::Key_Escape);
        },
    };
    for (std::size_t i = 0; i < waysOut.size(); ++i) {
        test::whenShown<LoginScreen>(waysOut[i]);
        EXPECT_FALSE(TELA_LOGIN()) << i;
        EXPECT_EQ(app::globals().AMB_CODUSU, "    ") << i;
        EXPECT_TRUE(app::workspace().areas().empty()) << i;
    }
}

}  // namespace
}  // namespace corvane::access
