// The grant/refuse screen driven as a user would: a user chosen by code or
// from the pick dialog, the user's rows in the grid, rows flipped.
#include "access/permission_screen.h"
#include "ui/permission_question.h"
#include "access/user_choice.h"
#include "station/this_station.h"
#include "registers/pick_dialog.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace corvane::access {
namespace {

constexpr bool kRefused = true;

class PermissionScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        station.addUser("0007", "Gil Santos", "gil", "x");
        station.addUser("0008", "Helena Reis", "helena", "y");
        station.writePermissions("0008", {{"1.1.1", kRefused}});
        station.writePermissions("0007", {});
    }
    void TearDown() override {
        station::workspace().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    static void typeCode(PermissionScreen& screen, const char* code) {
        ui::VoTget* field = screen.user()->codeField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Tab);
        test::settleFocus();
    }

    // The grid's rows as "description=flag", read from its table.
    static std::vector<std::string> rows() {
        engine::WorkArea& per = *station::workspace().area("PER");
        const std::uint32_t at = per.recNo();
        std::vector<std::string> out;
        for (per.goTop(); !per.eof(); per.skip())
            out.push_back(per.text("PER_CodMOD") + "=" + per.text("PER_Ativo"));
        per.goTo(at);
        return out;
    }

    // One user's flags, code by code, as another station reads them.
    std::string flagsOf(const char* user) {
        engine::Workspace other;
        other.use(station.dir.file("PER00"));
        std::string out;
        for (other.current()->goTop(); !other.current()->eof(); other.current()->skip())
            if (other.current()->text("PER_CodUSU") == user)
                out += other.current()->text("PER_Ativo");
        return out;
    }

    // Another station's hands on one of user 0007's rows.
    static bool lockRow(engine::Workspace& other, const std::string& folderFile,
                        const char* module) {
        other.use(folderFile);
        engine::WorkArea& per = *other.current();
        for (per.goTop(); !per.eof(); per.skip())
            if (per.text("PER_CodUSU") == "0007" && per.text("PER_CodMOD") == module)
                return per.rlock();
        return false;
    }

    test::StationFixture station;
};

TEST_F(PermissionScreenTest, AUsersRowsAreShownAndFlippedOneByOne) {
    ui::ScriptedMessages boxes;
    test::whenShown<PermissionScreen>([&](PermissionScreen& screen) {
        EXPECT_EQ(screen.windowTitle(), "Dá/Retira Permissão de Usuários");
        EXPECT_TRUE(screen.user()->codeField()->hasFocus());
        EXPECT_FALSE(screen.grid()->isEnabled());
        EXPECT_EQ(screen.grid()->KeyCount(), 0);

        screen.changeButton()->click();  // nobody chosen yet
        test::settleFocus();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Primeiro deve selecionar um usuário");
        EXPECT_EQ(boxes.shown[0].title, "Erro");

        typeCode(screen, "7");
        EXPECT_EQ(screen.user()->codeField()->text(), "0007");
        EXPECT_EQ(screen.user()->loginField()->text().trimmed(), "gil");
        EXPECT_EQ(screen.user()->nameField()->text().trimmed(), "Gil Santos");
        ASSERT_TRUE(screen.grid()->isEnabled());
        const std::vector<std::string> shown = rows();
        ASSERT_EQ(shown.size(), 47u);
        EXPECT_EQ(shown.front(), "1=S");
        EXPECT_EQ(shown[2], "1.1.1=S");
        EXPECT_EQ(shown.back(), "4.8=S");

        // Row 3 flipped three times: refused, granted, refused.
        screen.grid()->GoDown();
        screen.grid()->GoDown();
        for (const char* expected : {"1.1.1=N", "1.1.1=S", "1.1.1=N"}) {
            screen.changeButton()->click();
            EXPECT_EQ(rows()[2], expected);
        }
        EXPECT_EQ(boxes.shown.size(), 1u);  // no question, no message

        // Row 4, held by another station for a moment: flipped once it lets
        // go, with nothing said.
        screen.grid()->GoDown();
        const std::string table = station.dir.file("PER00");
        std::promise<bool> locked;
        std::thread briefly([&] {
            engine::Workspace other;
            locked.set_value(lockRow(other, table, "1.1.2"));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        ASSERT_TRUE(locked.get_future().get());
        screen.changeButton()->click();
        briefly.join();
        EXPECT_EQ(rows()[3], "1.1.2=N");
        EXPECT_EQ(boxes.shown.size(), 1u);
        // Held and kept: left as it was, and the user told.
        {
            engine::Workspace other;
            ASSERT_TRUE(lockRow(other, table, "1.1.2"));
            screen.changeButton()->click();
            EXPECT_EQ(rows()[3], "1.1.2=N");
            ASSERT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(boxes.shown[1].text, "Não Consegui Gravar, tente novamente");
            EXPECT_EQ(boxes.shown[1].title, "Erro !");
        }
        screen.changeButton()->click();  // let go: back to granted
        EXPECT_EQ(rows()[3], "1.1.2=S");

        // An unknown user empties the fields and the grid, and keeps the focus.
        typeCode(screen, "9");
        ASSERT_EQ(boxes.shown.size(), 3u);
        EXPECT_EQ(boxes.shown[2].text, "Usuário não Cadastrado");
        EXPECT_EQ(boxes.shown[2].title, "Erro");
        EXPECT_EQ(screen.user()->codeField()->text().trimmed(), "");
        EXPECT_EQ(screen.user()->nameField()->text().trimmed(), "");
        EXPECT_FALSE(screen.grid()->isEnabled());
        EXPECT_TRUE(rows().empty());
        test::settleFocus();
        EXPECT_TRUE(screen.user()->codeField()->hasFocus());
    });
    station::openFiles({"USU", "PER"});
    MANUT_PER();
    EXPECT_TRUE(station::workspace().areas().empty());
    EXPECT_EQ(flagsOf("0007"), "SSN" + std::string(44, 'S'));
    EXPECT_EQ(flagsOf("0008"), "SSN" + std::string(44, 'S'));  // its own refusal, untouched

    // The check inside the screens follows at once.
    station.logIn("0007");
    EXPECT_FALSE(ui::PER_USU(station::thisStation(), "1.1.1", false));
    EXPECT_TRUE(ui::PER_USU(station::thisStation(), "1.1.2", false));
}

TEST_F(PermissionScreenTest, AUserPickedFromTheRegisterIsShown) {
    test::whenShown<PermissionScreen>([&](PermissionScreen& screen) {
        test::whenShown<registers::PickDialog>([](registers::PickDialog& pick) {
            EXPECT_EQ(pick.windowTitle(), "Busca de Usuários");
            pick.grid()->GoDown();  // by name: Gil, then Helena
            test::buttonCaptioned(pick, "Selecionar")->click();
        });
        screen.user()->pickButton()->click();
        // The window system gives the screen back its activation.
        screen.activateWindow();
        ASSERT_TRUE(test::waitActive(&screen));
        test::settleFocus();
        EXPECT_EQ(screen.user()->codeField()->text(), "0008");
        ui::VoTget* field = screen.user()->codeField();
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(screen.user()->nameField()->text().trimmed(), "Helena Reis");
        EXPECT_EQ(rows().size(), 47u);
        EXPECT_EQ(rows()[2], "1.1.1=N");
    });
    station::openFiles({"USU", "PER"});
    MANUT_PER();
}

}  // namespace
}  // namespace corvane::access
