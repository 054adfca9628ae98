/*
 * Checks the per-module check for a logged-in user. A refusal written for module 1.1 leaves 1.1.1
 * granted, and the warning appears only when the second argument asks for it.
 */
#include "access/permissions.h"
#include "support/station_fixture.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

namespace corvane::access {
namespace {

TEST(Permissions, ARefusalIsToldOnlyWhenAsked) {
    test::StationFixture station;
    station.writePermissions("0003", {{"1.1", true}});
    station.logIn("0003");
    ui::ScriptedMessages boxes;
    // Each code is looked up on its own: refusing 1.1 does not reach 1.1.1.
    EXPECT_TRUE(PER_USU("1.1.1", true));
    EXPECT_FALSE(PER_USU("1.1", false));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(PER_USU("1.1", true));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Sem permissão para entrar neste módulo");
    EXPECT_EQ(boxes.shown[0].title, "Sem Permissão");
    EXPECT_EQ(boxes.shown[0].kind, ui::MessageKind::Warning);
}

}  // namespace
}  // namespace corvane::access
