/*
 * Checks that the HUD's top bar and collect button stay hidden until floor 1 is opened and there
 * is income.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "support/HudGame.h"

namespace {

class HudTest : public HudGame {};

TEST_F(HudTest, Smoke) {
    EXPECT_FALSE(Active("Root/Top"));
    EXPECT_FALSE(Active("Root/Bottom/btnCollect"));
    OpenFloor(1);
    EXPECT_TRUE(FactoryMgr::Instance().HasIncome());
    EXPECT_TRUE(Active("Root/Top"));
    EXPECT_TRUE(Active("Root/Bottom/btnCollect"));
}

}  // namespace
