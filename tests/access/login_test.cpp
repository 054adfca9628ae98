// The login: who is let in (the whole login, the exact password as a table
// keeps it, active users with a login and a password only), the growing
// wait after each wrong try, and what the screen does when it is given up.
#include "access/login.h"
#include "station/this_station.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/message_box.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane::access {
namespace {

const QString kWrong = QStringLiteral("Login ou Senha Incorretos");
const QString kNoPassword =
    QStringLiteral("Este usuário não tem Login ou Senha cadastrados, peça para cadastrá-los em "
                   "Utilitários->Usuários->Manutenção de Usuários");

// Seconds that pass only when the test says so.
class ManualSeconds {
public:
    OneSecondLater seconds() {
        return [this](QObject* context, std::function<void()> then) {
            waiting_.push_back({context, std::move(then)});
        };
    }
    // One second passes: what waited for it runs.
    void pass() {
        const auto due = std::exchange(waiting_, {});
        for (const auto& [context, then] : due)
            if (context) then();
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        station.addUser("0001", "Ana Souza", "ana", "Segredo1");
        station.addUser("0002", "Bruno Lima", "bruno", "abc", "I");
        station.addUser("0003", "Carla Dias", "carla.dias", "x y");
        // A second user with Ana's login, added later: never tried.
        station.addUser("0004", "Ana Outra", "ana", "outra");
        // Typed at the user screen with a character no table keeps.
        station.addUser("0005", "Dora Lőrinc", "dora", "p\xC5\x91r");
        // Saved with only a name, or without a login, before either was asked.
        station.addUser("0006", "Edu", "edu", "");
        station.addUser("0007", "Fábio", "", "f123");
        station.addUser("0008", "Gil", "gil", "", "I");
    }
    void TearDown() override {
        station::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Typed over what the field holds.
    static void type(ui::VoTget* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    test::StationFixture station;
};

TEST_F(LoginTest, OnlyAnActiveUsersWholeLoginAndStoredPasswordGetIn) {
    using A = LoginAnswer;
    struct Case {
        const char* login;
        const char* password;
        LoginAnswer answer;
        const char* user;  // logged in as
    } cases[] = {
        {"ana", "Segredo1", A::Accepted, "0001"},
        {"ana", "segredo1", A::Refused, nullptr},     // the password's letter case counts
        {"ana", "Segredo", A::Refused, nullptr},      // all ten characters count
        {"ana", "Segredo1 x", A::Refused, nullptr},
        {"Ana", "Segredo1", A::Refused, nullptr},     // so does the login's
        {"an", "Segredo1", A::Refused, nullptr},      // a login's beginning is not the login
        {"ana", "outra", A::Refused, nullptr},        // only the first user of a login is tried
        {"bruno", "abc", A::Refused, nullptr},        // inactive
        {"carla.dias", "x y", A::Accepted, "0003"},
        {"carla.dias", "x  y", A::Refused, nullptr},
        // Typed as at the save: the table keeps "p?r", and so does the login.
        {"dora", "p\xC5\x91r", A::Accepted, "0005"},
        {"dora", "p?r", A::Accepted, "0005"},
        {"dora", "por", A::Refused, nullptr},
        // Stored without a password or a login: never in, and told why only
        // when what was typed is what they hold.
        {"edu", "", A::NoPassword, nullptr},
        {"edu", "x", A::Refused, nullptr},
        {"", "f123", A::NoPassword, nullptr},
        {"", "", A::Refused, nullptr},
        {"gil", "", A::Refused, nullptr},  // inactive as well
    };
    station::openFiles({"USU"});
    for (const Case& c : cases) {
        station::settings().access.user = "    ";
        EXPECT_EQ(CHECA_LOGIN(QString::fromUtf8(c.login), QString::fromUtf8(c.password)), c.answer)
            << c.login << "/" << c.password;
        EXPECT_EQ(station::settings().access.user, c.user ? c.user : "    ") << c.login;
    }
}

TEST_F(LoginTest, AWrongTryKeepsTheScreenAndWhatWasTyped) {
    ui::ScriptedMessages boxes;
    ManualSeconds clock;
    test::whenShown<LoginScreen>([&](LoginScreen& screen) {
        EXPECT_EQ(screen.windowTitle(), "Identifique-se");
        EXPECT_EQ(screen.passwordField()->echoMode(), QLineEdit::Password);
        type(screen.loginField(), "Ana");
        type(screen.passwordField(), "Segredo1");
        screen.confirmButton()->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(boxes.shown[0].text, kWrong);
        EXPECT_EQ(boxes.shown[0].title, "Erro");
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.loginField()->text().trimmed(), "Ana");

        // Only the login put right: the password typed before still counts.
        clock.pass();
        type(screen.loginField(), "ana");
        screen.confirmButton()->click();
        EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_TRUE(TELA_LOGIN(clock.seconds()));
    EXPECT_EQ(station::settings().access.user, "0001");
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(station::workspace().areas().empty());
}

TEST_F(LoginTest, AUserWithoutAPasswordIsToldToAskForOne) {
    ui::ScriptedMessages boxes;
    ManualSeconds clock;
    test::whenShown<LoginScreen>([&](LoginScreen& screen) {
        type(screen.loginField(), "edu");
        screen.confirmButton()->click();
        clock.pass();
        // Nor does a blank login take a user saved without one.
        type(screen.loginField(), "");
        type(screen.passwordField(), "f123");
        screen.confirmButton()->click();
        EXPECT_TRUE(screen.isVisible());
    });
    EXPECT_FALSE(TELA_LOGIN(clock.seconds()));
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const ui::ShownMessage& m : boxes.shown) {
        EXPECT_EQ(m.kind, ui::MessageKind::Warning);
        EXPECT_EQ(m.text, kNoPassword);
        EXPECT_EQ(m.title, "Erro");
    }
    EXPECT_EQ(station::settings().access.user, "    ");
}

TEST_F(LoginTest, EachWrongTryHoldsTheNextOneBackLongerWhileTheScreenStaysUsable) {
    ui::ScriptedMessages boxes;
    ManualSeconds clock;
    test::whenShown<LoginScreen>([&](LoginScreen& screen) {
        EXPECT_TRUE(screen.waitLabel()->text().isEmpty());
        type(screen.loginField(), "ana");
        type(screen.passwordField(), "errada");
        for (const int expected : {1, 2, 4, 8, 16, 30, 30}) {
            screen.confirmButton()->click();
            EXPECT_EQ(screen.waitLabel()->text(),
                      expected == 1 ? QStringLiteral("Aguarde 1 segundo para tentar de novo.")
                                    : QStringLiteral("Aguarde %1 segundos para tentar de novo.")
                                          .arg(expected));
            // Pressing again meanwhile is no try, and Enter stays on
            // "Confirmar" rather than moving on to "Fechar".
            const std::size_t said = boxes.shown.size();
            screen.confirmButton()->setFocus();
            QTest::keyClick(screen.confirmButton(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(boxes.shown.size(), said);
            EXPECT_TRUE(screen.isVisible());
            int waited = 0;
            while (!screen.waitLabel()->text().isEmpty() && waited < 60) {
                clock.pass();
                ++waited;
            }
            EXPECT_EQ(waited, expected);
        }
        EXPECT_EQ(boxes.shown.size(), 7u);

        // The fields take typing while the screen waits, and the right
        // password gets in once the wait is over.
        screen.confirmButton()->click();
        type(screen.passwordField(), "Segredo1");
        screen.confirmButton()->click();
        EXPECT_TRUE(screen.isVisible());
        for (int i = 0; i < 30; ++i) clock.pass();
        screen.confirmButton()->click();
        EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_TRUE(TELA_LOGIN(clock.seconds()));
    EXPECT_EQ(boxes.shown.size(), 8u);
    EXPECT_EQ(station::settings().access.user, "0001");
}

// The password is compared letter case and all: while Caps Lock is on the
// screen says so beside it, and stops saying so once it is off.
TEST_F(LoginTest, CapsLockShowsBesideThePasswordWhileItIsOn) {
    bool capsLock = true;
    ManualSeconds clock;
    test::whenShown<LoginScreen>([&](LoginScreen& screen) {
        EXPECT_EQ(screen.capsLockLabel()->text(), "Caps Lock");
        capsLock = false;
        QTest::keyClick(screen.passwordField(), Qt::Key_CapsLock);
        EXPECT_EQ(screen.capsLockLabel()->text(), "");
        capsLock = true;
        QTest::keyClick(screen.loginField(), Qt::Key_CapsLock);
        EXPECT_EQ(screen.capsLockLabel()->text(), "Caps Lock");
        test::buttonCaptioned(screen, "Fechar")->click();
    });
    EXPECT_FALSE(TELA_LOGIN(clock.seconds(), [&] { return capsLock; }));
    // Where nobody can tell, nothing is said.
    test::whenShown<LoginScreen>([&](LoginScreen& screen) {
        EXPECT_EQ(screen.capsLockLabel()->text(), "");
        test::buttonCaptioned(screen, "Fechar")->click();
    });
    EXPECT_FALSE(TELA_LOGIN(clock.seconds()));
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
        // While a wrong try holds the next one back.
        [](LoginScreen& s) {
            ui::ScriptedMessages boxes;
            QTest::keyClicks(s.loginField(), "ana");
            s.confirmButton()->click();
            test::buttonCaptioned(s, "Fechar")->click();
        },
    };
    ManualSeconds clock;
    for (std::size_t i = 0; i < waysOut.size(); ++i) {
        test::whenShown<LoginScreen>(waysOut[i]);
        EXPECT_FALSE(TELA_LOGIN(clock.seconds())) << i;
        EXPECT_EQ(station::settings().access.user, "    ") << i;
        EXPECT_TRUE(station::workspace().areas().empty()) << i;
    }
}

}  // namespace
}  // namespace corvane::access
