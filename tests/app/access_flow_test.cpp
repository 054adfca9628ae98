// From a fresh data folder with no login to two users with different
// permissions and a log of who did what, all through the menu, each start
// asking the real login screen.
#include "access/login.h"
#include "access/permission_screen.h"
#include "access/user_choice.h"
#include "app/error_report/error_reporter.h"
#include "station/this_station.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "app/startup.h"
#include "registers/data_dialog.h"
#include "registers/maintenance_screen.h"
#include "support/gui_wait.h"
#include "support/menu_shape.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

// Drives the whole program through its menus and the real login screen. It starts from an empty
// data folder with no login, adds users, flips one user's permissions, switches the login,
// permission and log settings on, then restarts as each user and compares the menus. The fixture's
// start() runs startProgram on a temporary data folder and returns the menu bar's shape as text,
// so a test can compare whole menus. Helpers queue an answer with test::whenShown before
// runMenuEntry opens a screen, so each modal screen is filled and confirmed while it is up.
// entry() finds a menu item by walking captions one level at a time.
const MenuEntry& entry(const QStringList& path) {
    const std::vector<MenuEntry>* level = &menuEntries();
    const MenuEntry* found = nullptr;
    for (const QString& caption : path) {
        // Cleared for each level, so a caption missing at a deeper level throws instead of
        // returning the parent found one level up. If two entries share a caption, the inner loop
        // keeps the last one.
        found = nullptr;
        for (const MenuEntry& e : *level)
            if (e.caption == caption) found = &e;
        // For example {"Utilitários", "Nada"} throws "no menu entry Nada" once the second level is
        // searched.
        if (!found) throw std::runtime_error("no menu entry " + caption.toStdString());
        // The next caption in the path is searched only among this entry's children.
        level = &found->children;
    }
    return *found;
}

// The "Utilitários > Usuários" prefix that every user, permission and switch helper extends with
// its own caption.
const QStringList kUsers = {"Utilitários", "Usuários"};

class AccessFlowTest : public ::testing::Test {
protected:
    // Screens are registered before each test, so that running a menu entry can open them.
    void SetUp() override { registerScreens(); }
    void TearDown() override {
        // Closes the station's tables, then flushes deferred deletes. Widgets marked for later
        // deletion still count as top level until then, so a screen left open by a test fails the
        // check below.
        station::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // The temporary folder is the data folder for every start in a test, so users, settings and
    // the log carry over from one start to the next.
    QString folder() const { return QString::fromStdString(dir.path().string()); }

    // A start with the real login screen, answered by `login` when it
    // shows. The menu bar's shape, or "no window".
    QString start(std::function<void(access::LoginScreen&)> login = {}) {
        // Set only if the login screen really shows. It is checked against whether an answer was
        // given, so start() with no answer also asserts that no login screen appeared.
        bool asked = false;
        if (login)
            test::whenShown<access::LoginScreen>([&](access::LoginScreen& screen) {
                asked = true;
                login(screen);
            });
        // The waits after a wrong try pass at once.
        StartupHooks hooks;
        // The real login screen, with a wait function that posts `then` to the event loop with
        // zero delay. Bound to `context`, it is dropped if the screen is destroyed first.
        hooks.login = [] {
            return access::TELA_LOGIN([](QObject* context, std::function<void()> then) {
                QTimer::singleShot(0, context, std::move(then));
            });
        };
        // Null when the login is given up. The window is destroyed when start() returns, so each
        // start is separate and only the folder's contents persist.
        const std::unique_ptr<MainWindow> window = startProgram(folder(), hooks);
        EXPECT_EQ(asked, bool(login));
        // A text such as "Cadastros{...},...,Saída", which tests compare with startsWith, contains
        // and endsWith.
        return window ? test::menuShape(window->menuBar()->actions()) : QStringLiteral("no window");
    }

    // A login answer that types the login and the password, then confirms once.
    static std::function<void(access::LoginScreen&)> as(const char* login, const char* password) {
        return [=](access::LoginScreen& screen) {
            QTest::keyClicks(screen.loginField(), login);
            QTest::keyClicks(screen.passwordField(), password);
            screen.confirmButton()->click();
        };
    }

    // "Utilitários > Usuários > Manutenção de Usuários", "Novo", one user.
    void addUser(const char* name, const char* login, const char* password) {
        // The list screen's answer is queued before the menu entry runs. Inside it, the dialog's
        // answer is queued before "Novo" is clicked, so it is waiting when the dialog opens.
        test::whenShown<registers::MaintenanceScreen>([=](registers::MaintenanceScreen& list) {
            test::whenShown<registers::DataDialog>([=](registers::DataDialog& dialog) {
                // USU_Senha2 repeats the password as its confirmation, so both password fields get
                // the same text.
                for (const auto& [field, text] :
                     {std::pair{"USU_Nome", name}, {"USU_Login", login}, {"USU_Senha", password},
                      {"USU_Senha2", password}}) {
                    auto* input = qobject_cast<ui::VoTget*>(dialog.input(field));
                    input->setFocus();
                    QTest::keyClicks(input, text);
                }
                // Saves the new user. Users get codes in the order they are added: "0001", "0002",
                // and so on, as the later checks show.
                dialog.actionButton()->click();
            });
            test::buttonCaptioned(list, "Novo")->click();
        });
        runMenuEntry(entry(kUsers + QStringList{"Manutenção de Usuários"}));
    }

    // "Dá/Retira Permissão de Usuários": the user's rows with these codes
    // flipped.
    void flip(const char* user, const std::vector<int>& rows) {
        test::whenShown<access::PermissionScreen>([=](access::PermissionScreen& screen) {
            // The user is typed as a code, such as "2" for the second user added. Tab leaves the
            // field before the grid is moved.
            ui::VoTget* code = screen.user()->codeField();
            code->setFocus();
            QTest::keyClicks(code, user);
            QTest::keyClick(code, Qt::Key_Tab);
            for (const int row : rows) {
                // Each row is reached from the top. Row 34, for example, is GoTop followed by 33
                // GoDown, and then "change" flips that single row.
                screen.grid()->GoTop();
                for (int i = 1; i < row; ++i) screen.grid()->GoDown();
                screen.changeButton()->click();
            }
        });
        runMenuEntry(entry(kUsers + QStringList{"Dá/Retira Permissão de Usuários"}));
    }

    // One of the "Sim"/"Não" switch screens, set to "Sim".
    void switchOn(const char* caption) {
        // Index 0 is the "Sim" entry, and "Gravar" saves it. Each save shows "Configurações
        // Gravadas com Sucesso !", which the first test counts.
        test::whenShown<ui::TemplateDialog>([](ui::TemplateDialog& dialog) {
            dialog.findChild<ui::ChoiceBox*>()->setCurrentIndex(0);
            test::buttonCaptioned(dialog, "Gravar")->click();
        });
        // fromUtf8 because captions such as "Configuração de Login" are not plain ASCII.
        runMenuEntry(entry(kUsers + QStringList{QString::fromUtf8(caption)}));
    }

    // A fresh temporary folder for each test, used as the data folder by every start.
    test::TempDir dir;
};

TEST_F(AccessFlowTest, TwoUsersWithTheirOwnMenusAndALogOfWhoDidWhat) {
    // No login is configured yet, so no login screen shows and the full menu is kept as the
    // reference.
    const QString everything = start();
    ASSERT_TRUE(everything.startsWith("Cadastros{"));
    // Records every message box shown from here on. The box texts are counted at the end of the
    // test.
    ui::ScriptedMessages boxes;
    // Both users are added before the log is switched on, so neither addition appears in the log.
    addUser("Administrador", "admin", "Adm1n");
    addUser("Lia Campos", "lia", "lia123");
    // Lia: no "Cadastros" (row 1), no "Usuários" (row 38), no backup (row 34).
    flip("2", {1, 34, 38});
    switchOn("Configuração de Login");
    switchOn("Configuração de Permissão de Usuários");
    // The log is switched on last, so its own switch-on is the first logged line, with no user
    // logged in yet.
    switchOn("Configuração de Log");

    // Lia sees only what she was granted. A wrong password first.
    const QString lia = start([&](access::LoginScreen& screen) {
        QTest::keyClicks(screen.loginField(), "lia");
        QTest::keyClicks(screen.passwordField(), "LIA123");
        screen.confirmButton()->click();
        // An empty wait label means the wait after the wrong try is over. With the hook's
        // zero-delay timer, that happens on the next event loop turn.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.waitLabel()->text().isEmpty(); }));
        // Selecting first makes the retyped password replace the wrong one instead of being added
        // to it.
        screen.passwordField()->selectAll();
        QTest::keyClicks(screen.passwordField(), "lia123");
        screen.confirmButton()->click();
    });
    // The logged-in user's code is kept in the station settings.
    EXPECT_EQ(station::settings().access.user, "0002");
    EXPECT_FALSE(lia.contains("Cadastros"));
    EXPECT_TRUE(lia.startsWith("Orçamentos{Orçamentos,Painel de Orçamentos},Relatórios{"));
    EXPECT_TRUE(lia.contains("Utilitários{Restaura Backup,Reeindexar,Caminho da Base de Dados,"
                             "Dados da Empresa,"));
    EXPECT_TRUE(lia.endsWith("Saída"));

    // The administrator sees everything, and gives "Cadastros" back to Lia.
    EXPECT_EQ(start(as("admin", "Adm1n")), everything);
    // Flipping row 1 again gives "Cadastros" back to Lia.
    flip("2", {1});
    // Added while the administrator is logged in, so the log gets "0001 Novo Usuário:0003".
    addUser("Rui Alves", "rui", "r");
    const QString liaAgain = start(as("lia", "lia123"));
    EXPECT_TRUE(liaAgain.startsWith("Cadastros{Grupo de Clientes,Clientes,Grupo de Itens,Itens},"));
    EXPECT_FALSE(liaAgain.contains("Usuários"));

    // Giving up the login: no window at all.
    EXPECT_EQ(start([](access::LoginScreen& screen) { screen.close(); }), "no window");
    EXPECT_EQ(start([](access::LoginScreen& screen) { QTest::keyClick(&screen, Qt::Key_Escape); }),
              "no window");

    // Who did what: the log as another station reads it.
    engine::Workspace other;
    other.use(dir.file("LOG00"));
    QStringList log;
    // Walks the table from top to end of file, building each line as user code, a space, then the
    // description.
    for (other.current()->goTop(); !other.current()->eof(); other.current()->skip())
        log << QString::fromStdString(other.current()->text("LOG_CodUSU") + " " +
                                      other.current()->text("LOG_Desc"));
    // Switched on before anybody had logged in: no user's code.
    EXPECT_EQ(log, QStringList({" Alterada Configuração de Log de Usuários",
                                "0001 Novo Usuário:0003"}));
    // Never a password, anywhere in the log's file.
    const std::string bytes = test::readFile(dir.file("LOG00.DBF"));
    for (const char* password : {"Adm1n", "lia123"})
        EXPECT_EQ(bytes.find(password), std::string::npos) << password;
    QStringList said;
    for (const auto& m : boxes.shown) said << m.text;
    // One save message for each of the three switches.
    EXPECT_EQ(said.count("Configurações Gravadas com Sucesso !"), 3);
    EXPECT_EQ(said.count("Login ou Senha Incorretos"), 1);
}

TEST_F(AccessFlowTest, APasswordWithACharacterNoTableKeepsWorksAtTheLoginAsTyped) {
    // A first start with no login, so the program is up before the user is added.
    start();
    ui::ScriptedMessages boxes;
    // The password mixes a character the tables keep with one they don't.
    const QString typed = QStringLiteral("\u0151r\u00E9a");  // "őréa": "é" is kept, "ő" is not
    test::whenShown<registers::MaintenanceScreen>([&](registers::MaintenanceScreen& list) {
        test::whenShown<registers::DataDialog>([&](registers::DataDialog& dialog) {
            // The dialog must be active before its fields get focus and text.
            ASSERT_TRUE(test::waitActive(&dialog));
            for (const auto& [field, text] :
                 {std::pair{"USU_Nome", QStringLiteral("Zoë")}, {"USU_Login", QStringLiteral("zoe")},
                  {"USU_Senha", typed}, {"USU_Senha2", typed}}) {
                auto* input = qobject_cast<ui::VoTget*>(dialog.input(field));
                input->setFocus();
                // The whole text is set at once, then Tab leaves the field, and focus settles
                // before the next field is filled.
                input->setText(text);
                QTest::keyClick(input, Qt::Key_Tab);
                test::settleFocus();
            }
            dialog.actionButton()->click();
        });
        test::buttonCaptioned(list, "Novo")->click();
    });
    runMenuEntry(entry(kUsers + QStringList{"Manutenção de Usuários"}));
    switchOn("Configuração de Login");
    // No box may repeat the character the tables cannot keep.
    for (const ui::ShownMessage& m : boxes.shown) EXPECT_FALSE(m.text.contains(QChar(0x0151)));

    // The same string is typed at the login, and it must be accepted on the first try.
    start([&](access::LoginScreen& screen) {
        QTest::keyClicks(screen.loginField(), "zoe");
        screen.passwordField()->setText(typed);
        screen.confirmButton()->click();
    });
    // Zoë is the only user, so she gets the code "0001".
    EXPECT_EQ(station::settings().access.user, "0001");
    QStringList said;
    for (const auto& m : boxes.shown) said << m.text;
    // The warning appears twice while the user is entered, then the login switch is saved. No
    // "Login ou Senha Incorretos" shows, so the typed password was accepted.
    EXPECT_EQ(said, QStringList({"A Senha contém um caractere que as tabelas não guardam. Ela será "
                                 "aceita no Login digitada da mesma forma.",
                                 "A Senha contém um caractere que as tabelas não guardam. Ela será "
                                 "aceita no Login digitada da mesma forma.",
                                 "Configurações Gravadas com Sucesso !"}));
}

TEST_F(AccessFlowTest, AnErrorWhileAUserIsOnScreenReportsNoPassword) {
    start();
    ui::ScriptedMessages boxes;
    addUser("Ana", "ana", "S3nh4Forte");
    // Opens the user and permission tables in the station workspace, then puts the first user
    // record, Ana's, in order 1 as the current record.
    station::openFiles({"USU", "PER"});
    engine::WorkArea& usu = *station::workspace().area("USU");
    usu.setOrder(1);
    usu.goTop();
    // Each screen request is collected and answered "Continue", so the failed read goes on and the
    // report can be read afterwards.
    std::vector<ErrorScreenRequest> screens;
    ErrorReportContext context;
    context.workingFolder = dir.path();
    // The report lists the station's open tables, including the user table with Ana's record
    // current.
    context.describeTables = [] { return snapshotAreas(station::workspace()); };
    context.mainLoopRunning = [] { return true; };
    // The screen hook records; the stop-box hook and the ending hook do nothing.
    ErrorReporter reporter(context, {[&](const ErrorScreenRequest& r) {
                                         screens.push_back(r);
                                         return ErrorChoice::Default;
                                     },
                                     [](const std::string&) {}, [](int) {}});
    // While this object lives, every engine error goes to the reporter.
    engine::ScopedErrorHandler handler([&](const auto& e) { return reporter.handle(e); });
    // A field that does not exist, read while the user's record is current.
    usu.get("USU_Senha9");
    ASSERT_EQ(screens.size(), 1u);
    const std::string report = test::readFile(dir.file("Error.log"));
    // The report did describe the open tables, yet it holds no trace of Ana's password.
    EXPECT_NE(report.find("DataBases in use"), std::string::npos);
    EXPECT_EQ(report.find("S3nh4Forte"), std::string::npos);
    EXPECT_EQ(screens[0].message.find("S3nh4Forte"), std::string::npos);
}

}  // namespace
}  // namespace corvane::app
