// The log query driven as a user would, over a log that other stations and
// other days have also written.
#include "access/log_screen.h"
#include "access/switch_screens.h"
#include "access/user_choice.h"
#include "station/this_station.h"
#include "registers/data_dialog.h"
#include "registers/users.h"
#include "support/modal_driver.h"
#include "support/station_fixture.h"
#include "ui/fields/choice_box.h"
#include "ui/fields/vo_tget.h"
#include "ui/grid/browse_grid.h"
#include "ui/message_box.h"

#include <QTest>
#include <gtest/gtest.h>

namespace corvane::access {
namespace {

// Each test builds its own fixture station, and TearDown checks that the screen left no window
// behind.
class LogScreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        station::workspace().closeAll();
        // Widgets closed with deleteLater only go away when deferred deletes are delivered.
        // Without this, the check below would still count them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // A line written by another station.
    void writeLine(const char* user, const QDate& day, const char* time, const char* text) {
        // A workspace of its own stands for another station writing into the same LOG00 file.
        engine::Workspace other;
        other.use(station.dir.file("LOG00"));
        engine::WorkArea& log = *other.current();
        log.append();
        log.putText("LOG_CodUSU", user);
        log.put("LOG_DATA", engine::Date::fromYmd(day.year(), day.month(), day.day()));
        log.putText("LOG_Hora", time);
        log.putText("LOG_Desc", text);
        log.commit();
    }

    // Three changes made by the logged-in user: a user added and changed
    // through the user register, and the permission switch saved.
    void doThreeThings() {
        station::openFiles({"USU", "PER"});
        {
            // Adds user "Bia Melo". The later log lines expect it to get code 0004.
            registers::DataDialog add(registers::users(), registers::Mode::Incluir, nullptr,
                                      nullptr);
            test::showActive(add);
            for (const auto& [field, text] :
                 {std::pair{"USU_Nome", "Bia Melo"}, {"USU_Login", "bia"}, {"USU_Senha", "b1"}})
                qobject_cast<ui::VoTget*>(add.input(field))->setText(text);
            add.actionButton()->click();
            add.close();
        }
        // In order 1 the new user is the last record, so the change dialog opens on it.
        station::workspace().area("USU")->setOrder(1);
        station::workspace().area("USU")->goBottom();
        {
            registers::DataDialog change(registers::users(), registers::Mode::Alterar, nullptr,
                                         nullptr);
            test::showActive(change);
            qobject_cast<ui::VoTget*>(change.input("USU_Login"))->setText("bia.melo");
            change.actionButton()->click();
        }
        // The tables are closed before the permission switch screen runs. Its dialog is answered
        // by the handler registered next.
        station::workspace().closeAll();
        test::whenShown<ui::TemplateDialog>([](ui::TemplateDialog& dialog) {
            // Chooses the first option and saves, which writes the third log line.
            dialog.findChild<ui::ChoiceBox*>()->setCurrentIndex(0);
            test::buttonCaptioned(dialog, "Gravar")->click();
        });
        station::openFiles({"C00"});
        CONFIG_PER();
    }

    // What the grid shows: user, date and text of each row.
    static std::vector<std::string> shown(LogQueryScreen& screen) {
        engine::WorkArea& log = *station::workspace().area("LOG");
        std::vector<std::string> out;
        // Walks the LOG area the screen filtered, so the lines come in that area's order and
        // scope. It then rewinds the area.
        for (log.goTop(); !log.eof(); log.skip())
            out.push_back(log.text("LOG_CodUSU") + " " + log.date("LOG_DATA").dtos() + " " +
                          log.text("LOG_Desc"));
        log.goTop();
        // The grid must agree on the count and be disabled exactly when nothing matches.
        EXPECT_EQ(screen.grid()->KeyCount(), std::int64_t(out.size()));
        EXPECT_EQ(screen.grid()->isEnabled(), !out.empty());
        return out;
    }

    static void type(ui::VoTget* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        // Selecting all and one Backspace empty the field before typing.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Tab leaves the field, which runs its validation and moves the focus on.
        QTest::keyClick(field, Qt::Key_Tab);
        test::settleFocus();
    }

    test::StationFixture station;
};

TEST_F(LogScreenTest, OneUsersDayListsExactlyWhatTheUserDidThatDay) {
    const QDate today = QDate::currentDate();
    const std::string day = today.toString("yyyyMMdd").toStdString();
    station.addUser("0001", "Ana Souza", "ana", "x");
    station.addUser("0003", "Caio Prado", "caio", "z");
    writeLine("0001", today.addDays(-1), "09:00:00", "Inclusão de Cliente:000001");
    writeLine("0003", today, "08:00:00", "Inclusão de Cliente:000002");
    writeLine("0001", today.addDays(1), "10:00:00", "Novo Orçamento:0000000001");
    station.logIn("0001");
    station::settings().access.log = "S";
    station::settings().access.permissions = "N";
    ui::ScriptedMessages boxes;
    doThreeThings();

    // The handler drives the query screen once CONSULTA_LOG below shows it.
    test::whenShown<LogQueryScreen>([&](LogQueryScreen& screen) {
        EXPECT_EQ(screen.windowTitle(), "Consulta LOG de Usuários");
        EXPECT_TRUE(screen.user()->codeField()->hasFocus());
        EXPECT_EQ(screen.startField()->text(), today.toString("dd/MM/yyyy"));
        // Nothing is listed before the first filtering.
        EXPECT_TRUE(shown(screen).empty());

        type(screen.user()->codeField(), "1");
        // The typed 1 is padded to the four-digit code and fills in the name.
        EXPECT_EQ(screen.user()->codeField()->text(), "0001");
        EXPECT_EQ(screen.user()->nameField()->text().trimmed(), "Ana Souza");
        EXPECT_TRUE(shown(screen).empty());  // only "Filtrar" changes the grid
        screen.filterButton()->click();
        // Only today's lines of 0001 appear: not its lines of yesterday and tomorrow, nor the line
        // of 0003.
        EXPECT_EQ(
            shown(screen),
            (std::vector<std::string>{
                "0001 " + day + " Novo Usuário:0004", "0001 " + day + " Alteração de Usuário:0004",
                "0001 " + day + " Alterada Configuração de Permissão de Usuários"}));

        // Everybody's lines of the day, and of three days.
        type(screen.user()->codeField(), "");
        screen.filterButton()->click();
        std::vector<std::string> lines = shown(screen);
        // Four lines: the three above and the one of user 0003.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "0003 " + day + " Inclusão de Cliente:000002");
        type(screen.startField(), today.addDays(-1).toString("dd/MM/yyyy"));
        type(screen.endField(), today.addDays(1).toString("dd/MM/yyyy"));
        screen.filterButton()->click();
        lines = shown(screen);
        // Six lines: every line written, ordered so that yesterday's comes first and tomorrow's
        // last.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines.front().substr(0, 13),
                  "0001 " + today.addDays(-1).toString("yyyyMMdd").toStdString());
        EXPECT_EQ(lines.back().substr(0, 13),
                  "0001 " + today.addDays(1).toString("yyyyMMdd").toStdString());

        // A start after the end: the end is refused when left; the start
        // changed afterwards gives an empty grid.
        const std::size_t before = boxes.shown.size();
        type(screen.endField(), today.addDays(-2).toString("dd/MM/yyyy"));
        // Leaving an end date before the start raises one box.
        EXPECT_EQ(boxes.shown.size(), before + 1);
        type(screen.endField(), today.toString("dd/MM/yyyy"));
        type(screen.startField(), today.addDays(1).toString("dd/MM/yyyy"));
        screen.filterButton()->click();
        // A start after the end gives no lines.
        EXPECT_TRUE(shown(screen).empty());
    });
    // CONSULTA_LOG runs the screen modally over the open USU and LOG tables and is expected to
    // close them on return.
    station::openFiles({"USU", "LOG"});
    CONSULTA_LOG();
    EXPECT_TRUE(station::workspace().areas().empty());
}

TEST_F(LogScreenTest, AnUnknownUserEmptiesTheFieldsAndKeepsTheFocus) {
    ui::ScriptedMessages boxes;
    test::whenShown<LogQueryScreen>([&](LogQueryScreen& screen) {
        // Code 12 matches no user of this station.
        type(screen.user()->codeField(), "12");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Usuário não Cadastrado");
        EXPECT_EQ(screen.user()->codeField()->text().trimmed(), "");
        test::settleFocus();
        // Checked once the pending focus changes have settled.
        EXPECT_TRUE(screen.user()->codeField()->hasFocus());
    });
    station::openFiles({"USU", "LOG"});
    CONSULTA_LOG();
}

}  // namespace
}  // namespace corvane::access
