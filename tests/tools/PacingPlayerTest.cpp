#include <gtest/gtest.h>

#include "PacingPlayer.h"
#include "platform/log/Log.h"

namespace {

// A few minutes of the scripted player on the shipped tables: the first floors must open, in order.
TEST(PacingPlayerTest, FirstFloorsOpenInTheFirstMinutes) {
    engine::Log::SetStderr(false);
    PacingOptions o;
    o.assets = FT_ASSETS_DIR;
    o.fixedStep = 0.25;
    o.maxPlaySeconds = 10 * 60.0;
    o.stopAtFloors = 3;
    PacingResult r = RunPacing(o);
    ASSERT_TRUE(r.booted);
    const PacingMilestone* first = r.Find("floor 1");
    const PacingMilestone* second = r.Find("floor 2");
    const PacingMilestone* third = r.Find("floor 3");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << "floor 2 not open after " << FormatDuration(r.playSeconds);
    ASSERT_NE(third, nullptr) << "three floors not open after " << FormatDuration(r.playSeconds);
    EXPECT_LT(first->playSeconds, 10.0);
    EXPECT_LE(first->playSeconds, second->playSeconds);
    EXPECT_LE(second->playSeconds, third->playSeconds);
    EXPECT_LE(third->playSeconds, 10 * 60.0);
    EXPECT_GE(r.floorsOpen, 3);
    // The emulated strikes earn what the floors' income figures say.
    EXPECT_NEAR(r.strikeShare, 1.0, 0.1);
}

}  // namespace
