/*
 * Checks the access rules against a fixture station. It covers PER_USU with the switches off, with
 * a user's permission records, and with the permission table already open. It also covers
 * GERA_LOG, which writes only while both the log and login switches are on and cuts long texts.
 */
#include "access/activity_log.h"
#include "access/permissions.h"
#include "support/station_fixture.h"
#include "ui/message_box.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace corvane::access {
namespace {

// refused: false in the map means "no record at all".
constexpr bool kRefused = true;
constexpr bool kMissing = false;

TEST(Permissions, SwitchesOffAllowEverythingWithoutTouchingATable) {
    test::StationFixture station;
    std::filesystem::remove(station.dir.file("PER00.DBF"));  // would fail if opened
    // With the table file removed, a true answer shows the rule never opened it.
    EXPECT_TRUE(PER_USU("1.1.1", true));
    station::settings().access.login = "S";  // login on, permissions off
    EXPECT_TRUE(PER_USU("4.5", true));
}

TEST(Permissions, TheUsersRecordOrTheFirstLongerCodeDecides) {
    test::StationFixture station;
    station.writePermissions("0003", {{"1", kMissing}, {"1.1", kRefused}, {"4.5.1", kRefused}});
    station.writePermissions("0004", {});
    station.logIn("0003");
    // Boxes are recorded instead of shown, so the refusal's warning can be checked below.
    ui::ScriptedMessages boxes;
    struct Case {
        const char* code;
        bool allowed;
    } cases[] = {
        {"1", false},     // no "1" record: "1.1" decides, refused
        {"1.1", false},   {"1.1.1", true}, {"4.5", true},  {"4.5.1", false},
        {"4.5.6", true},  {"9", false},    // no record at all
    };
    for (const Case& c : cases) EXPECT_EQ(PER_USU(c.code, false), c.allowed) << c.code;
    // With showMessage false, no refusal produced a box.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(PER_USU("1.1", true));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Sem permissão para entrar neste módulo");
    EXPECT_EQ(boxes.shown[0].title, "Sem Permissão");
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_TRUE(station::workspace().areas().empty());  // opened and closed again

    station.logIn("0009");  // a user without records is refused everything
    EXPECT_FALSE(PER_USU("2", false));
}

TEST(Permissions, AnOpenPermissionTableStaysOpenOnItsRecord) {
    test::StationFixture station;
    station.writePermissions("0003", {});
    station.logIn("0003");
    station::openFiles({"USU", "PER"});
    // The answer is expected to leave PER open in order 3 on the record of the asked code, and
    // still the current area.
    EXPECT_TRUE(PER_USU("2.1", false));
    engine::WorkArea* per = station::workspace().find("PER");
    ASSERT_NE(per, nullptr);
    EXPECT_EQ(per->indexOrd(), 3);
    EXPECT_EQ(per->text("PER_CodMOD"), "2.1");
    EXPECT_EQ(station::workspace().current()->alias(), "PER");
}

TEST(ActivityLog, WritesOnlyWithLogAndLoginOnAndCutsAt60) {
    test::StationFixture station;
    station::settings().access.log = "S";  // log on, login off: nothing
    // Login is still off, so this line must not be written.
    GERA_LOG("Inclusão de Cliente:000012");
    station.logIn("0003");
    station::settings().access.log = "N";
    // The log switch is off, so this line is not written either.
    GERA_LOG("Inclusão de Cliente:000012");
    station::settings().access.log = "S";
    const QTime before = QTime::currentTime();
    GERA_LOG("Inclusão de Cliente:000012");
    // 70 characters, of which only the first 60 are expected in the log.
    GERA_LOG(QString(70, QLatin1Char('x')));
    EXPECT_TRUE(station::workspace().areas().empty());

    // A separate workspace reads the file on its own, as another station would.
    engine::Workspace ws;
    ASSERT_TRUE(ws.use(station.dir.file("LOG00")));
    engine::WorkArea& log = *ws.current();
    // Two records show that the first two calls wrote nothing.
    ASSERT_EQ(log.recCount(), 2u);
    log.goTo(1);
    EXPECT_EQ(log.text("LOG_CodUSU"), "0003");
    EXPECT_EQ(log.text("LOG_Desc"), "Inclusão de Cliente:000012");
    EXPECT_EQ(log.date("LOG_DATA"), engine::Date::today());
    const QTime at = QTime::fromString(QString::fromStdString(log.text("LOG_Hora")), "HH:mm:ss");
    ASSERT_TRUE(at.isValid()) << log.text("LOG_Hora");
    // The hour must be within two seconds of the moment before writing.
    EXPECT_LE(std::abs(at.secsTo(before)), 2);
    // The stored field is 12 bytes wide, though its text has the HH:mm:ss form.
    EXPECT_EQ(log.stored("LOG_Hora").size(), 12u);
    log.goTo(2);
    EXPECT_EQ(log.text("LOG_Desc"), std::string(60, 'x'));
}

}  // namespace
}  // namespace corvane::access
