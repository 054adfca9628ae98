/*
 * Tests permission checks and the activity log on a station built over its own folder. permitted()
 * answers from the logged-in user's PER records when login and permissions are on, and otherwise
 * allows everything without opening a table. GERA_LOG appends to LOG00 only when both log and
 * login are on. Neither leaves an area open unless the caller had one open already.
 */
#include "business/access/activity_log.h"
#include "business/access/permission_check.h"
#include "support/station_folder.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace corvane::access {
namespace {

// refused: false in the map means "no record at all".
constexpr bool kRefused = true;
constexpr bool kMissing = false;

TEST(Permissions, SwitchesOffAllowEverythingWithoutTouchingATable) {
    test::OwnStation here;
    // With PER00.DBF removed, any attempt to open it would fail, so a true result proves the
    // switches alone decided.
    std::filesystem::remove(here.folder.dir.file("PER00.DBF"));  // would fail if opened
    EXPECT_TRUE(permitted(here.station, "1.1.1"));
    here.station.settings.access.login = "S";  // login on, permissions off
    EXPECT_TRUE(permitted(here.station, "4.5"));
}

TEST(Permissions, TheUsersRecordOrTheFirstLongerCodeDecides) {
    test::OwnStation here;
    test::StationFolder& station = here.folder;
    station.writePermissions("0003", {{"1", kMissing}, {"1.1", kRefused}, {"4.5.1", kRefused}});
    station.writePermissions("0004", {});
    station.logIn("0003");
    struct Case {
        const char* code;
        bool allowed;
    } cases[] = {
        {"1", false},  // no "1" record: "1.1" decides, refused
        {"1.1", false},   {"1.1.1", true}, {"4.5", true},
        {"4.5.1", false}, {"4.5.6", true}, {"9", false},  // no record at all
    };
    // Each code is checked for user 0003; the inline comments name the record that decides where
    // one exists.
    for (const Case& c : cases) EXPECT_EQ(permitted(here.station, c.code), c.allowed) << c.code;
    // permitted opened PER itself here and closed it again, unlike the case where the caller
    // already has it open.
    EXPECT_TRUE(here.station.areas.areas().empty());  // opened and closed again

    station.logIn("0009");  // a user without records is refused everything
    EXPECT_FALSE(permitted(here.station, "2"));
}

TEST(Permissions, AnOpenPermissionTableStaysOpenOnItsRecord) {
    test::OwnStation here;
    here.folder.writePermissions("0003", {});
    here.folder.logIn("0003");
    here.station.openFiles({"USU", "PER"});
    EXPECT_TRUE(permitted(here.station, "2.1"));
    engine::WorkArea* per = here.station.areas.find("PER");
    ASSERT_NE(per, nullptr);
    // When the caller had PER open, it stays open at index order 3, positioned on the record for
    // the checked code, and becomes the current area.
    EXPECT_EQ(per->indexOrd(), 3);
    EXPECT_EQ(per->text("PER_CodMOD"), "2.1");
    EXPECT_EQ(here.station.areas.current()->alias(), "PER");
}

TEST(ActivityLog, WritesOnlyWithLogAndLoginOnAndCutsAt60) {
    test::OwnStation here;
    test::StationFolder& station = here.folder;
    station::AccessSettings& access = here.station.settings.access;
    // Of the four calls, the first runs with login off and the second with log "N". Only the last
    // two write, so LOG00 holds two records.
    access.log = "S";  // log on, login off: nothing
    GERA_LOG(here.station, "Inclusão de Cliente:000012");
    station.logIn("0003");
    access.log = "N";
    GERA_LOG(here.station, "Inclusão de Cliente:000012");
    access.log = "S";
    const QTime before = QTime::currentTime();
    GERA_LOG(here.station, "Inclusão de Cliente:000012");
    GERA_LOG(here.station, QString(70, QLatin1Char('x')));
    EXPECT_TRUE(here.station.areas.areas().empty());

    engine::Workspace ws;
    ASSERT_TRUE(ws.use(station.dir.file("LOG00")));
    engine::WorkArea& log = *ws.current();
    ASSERT_EQ(log.recCount(), 2u);
    log.goTo(1);
    EXPECT_EQ(log.text("LOG_CodUSU"), "0003");
    EXPECT_EQ(log.text("LOG_Desc"), "Inclusão de Cliente:000012");
    EXPECT_EQ(log.date("LOG_DATA"), engine::Date::today());
    const QTime at = QTime::fromString(QString::fromStdString(log.text("LOG_Hora")), "HH:mm:ss");
    ASSERT_TRUE(at.isValid()) << log.text("LOG_Hora");
    // The stored hour must lie within 2 seconds of the time taken just before the writes, and its
    // raw field is 12 bytes wide.
    EXPECT_LE(std::abs(at.secsTo(before)), 2);
    EXPECT_EQ(log.stored("LOG_Hora").size(), 12u);
    log.goTo(2);
    // The 70-character description is cut to 60.
    EXPECT_EQ(log.text("LOG_Desc"), std::string(60, 'x'));
}

}  // namespace
}  // namespace corvane::access
