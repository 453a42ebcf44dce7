/*
 * Checks that the shop, the wheel and the rating manager start where they should and hold what
 * they should. The first half reads Launch's start-up order as a list of names and compares
 * positions in it. The second half runs a real start-up until the game state is Main, so the
 * counts it compares come from the tables as the game itself loads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "progression/BoostMgr.h"
#include "progression/ShopMgr.h"
#include "progression/SpinMgr.h"
#include "support/GameFixture.h"

namespace {

class ShopStartTest : public GameFixture {};

TEST_F(ShopStartTest, ShopWheelAndRatingStartInTheirPlacesOnTheShippedTables) {
    std::vector<std::string_view> names;
    for (const auto& step : Launch::InitOrder()) names.push_back(step.name);
    // Gives a position; a name that is not found gives names.size(), which is why the last order
    // check also compares rate with the size.
    auto at = [&](std::string_view name, std::size_t from = 0) {
        return std::find(names.begin() + static_cast<std::ptrdiff_t>(from), names.end(), name) -
               names.begin();
    };
    auto boost = at("BoostMgr"), shop = at("ShopMgr"), spin = at("SpinMgr");
    // The search begins one past the first SettingsMgr; from 0 it would find that first one again.
    auto secondSettings = at("SettingsMgr", static_cast<std::size_t>(at("SettingsMgr")) + 1);
    auto factory = at("FactoryMgr"), rate = at("RateMgr");
    EXPECT_EQ(shop, boost + 1);
    EXPECT_EQ(spin, shop + 1);
    EXPECT_EQ(secondSettings, spin + 1);
    EXPECT_LT(factory, rate);
    ASSERT_LT(rate, static_cast<std::ptrdiff_t>(names.size()));

    eng->scene().Create("Launch")->AddComponent<Launch>();
    // Gives up after 200 frames, so a start-up that never reaches Main fails on the next line
    // instead of looping for ever.
    for (int i = 0; i < 200 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).size(), 4u);
    EXPECT_EQ(ShopMgr::Instance().GetTypeList(ItemType::Boost).size(), 9u);
    EXPECT_EQ(SpinMgr::Instance().infoList.size(), 6u);
    EXPECT_EQ(SpinMgr::Instance().totalProbability, 100);
    EXPECT_TRUE(SpinMgr::Instance().gameObject().survivesSceneChange());
    // Every boost the shop sells is a row of the boost table.
    for (ShopItemInfo* item : ShopMgr::Instance().GetTypeList(ItemType::Boost))
        EXPECT_NE(BoostMgr::Instance().GetInfo(item->refShop.Value), nullptr) << item->refShop.ItemId;
}

}  // namespace
