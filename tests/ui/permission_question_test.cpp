/*
 * Checks that a refused permission is shown to the user as a warning box only when the caller asks
 * for it, and that a silent refusal shows nothing.
 */
#include "ui/permission_question.h"
#include "station/this_station.h"
#include "support/station_fixture.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

TEST(Permissions, ARefusalIsToldOnlyWhenAsked) {
    test::StationFixture fixture;
    fixture.writePermissions("0003", {{"1.1", true}});
    fixture.logIn("0003");
    ScriptedMessages boxes;
    EXPECT_TRUE(PER_USU(station::thisStation(), "1.1.1", true));
    // The last argument says whether a refusal is told: here it is refused without a box, as the
    // empty list below confirms.
    EXPECT_FALSE(PER_USU(station::thisStation(), "1.1", false));
    EXPECT_TRUE(boxes.shown.empty());
    // The same refusal, now asked to be told, shows exactly one warning with the fixed text and
    // title.
    EXPECT_FALSE(PER_USU(station::thisStation(), "1.1", true));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Sem permissão para entrar neste módulo");
    EXPECT_EQ(boxes.shown[0].title, "Sem Permissão");
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
}

}  // namespace
}  // namespace corvane::ui
