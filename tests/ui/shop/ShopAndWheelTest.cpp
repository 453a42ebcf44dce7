/*
 * Buys in the shop and turns the prize wheel by taps, comparing diamonds, cash and boost before
 * and after. Shop tests give the player a chosen number of diamonds, so each price shows as a
 * plain difference. Wheel tests set the outcome of the next ad, tap the button and follow the
 * wheel's angle until it stands, then look up the prize under the pointer and match it with the
 * balances. Tests that compare cash prizes open a floor first, since without income such prizes
 * may be worth nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/ToolMgr.h"
#include "platform/ui/RectTransform.h"
#include "progression/SpinMgr.h"
#include "support/LaunchedGame.h"
#include "ui/WindowMgr.h"
#include "ui/shop/ShopWindow.h"
#include "ui/shop/SpinWindow.h"

namespace {

using OrvoGames::AdManager;

// The shop and the wheel as the top panel opens them; inside, only taps.
class ShopAndWheel : public LaunchedGame {
protected:
    static constexpr const char* kGroups = "Win_ShopWindow/Root/Scroll/groups/";
    static constexpr const char* kSpin = "Win_SpinWindow/Root/BG/btnHire";

    void OpenFirstFloor() {
        ASSERT_TRUE(
            FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1)->TryUnlock(true, false));
        Advance(0.1);
    }
    void Open(const char* window) {
        WindowMgr::Instance().OpenWindow(window);
        Advance(0.4);
    }
    // Path of one card in a shop group, ending in a slash so that a child's name can follow. Cards
    // count from 0.
    std::string Card(const char* group, int i) {
        return std::string(kGroups) + group + "/plane/item_" + std::to_string(i) + "/BG/";
    }
    // Brings an angle into the range above -180 up to and including 180, so that equal directions
    // compare equal. fmod keeps the sign, hence a correction on both sides: -300 becomes 60 and
    // 200 becomes -160.
    static float Wrap(float degrees) {
        float a = std::fmod(degrees, 360.0f);
        if (a > 180.0f) a -= 360.0f;
        if (a <= -180.0f) a += 360.0f;
        return a;
    }
};

TEST_F(ShopAndWheel, ABoughtBoostRunsAndMultipliesTheIncome) {
    CurrencyMgr::Instance().AddDiamond(100);
    Open("ShopWindow");
    std::string card = Card("Boost", 0);
    EXPECT_EQ(Text(card + "bg/txtMul"), "x4");
    EXPECT_EQ(Text(card + "txtCount"), "x4 for 1 hour");
    EXPECT_EQ(Text(card + "btnBuy/txtCount"), "30");
    // A factor of 1 means that no boost is running.
    EXPECT_EQ(Probe("boostMul"), 1.0);
    ASSERT_TRUE(Tap(card + "btnBuy"));
    Advance(0.1);
    // 100 less the 30 on the button.
    EXPECT_EQ(Probe("diamonds"), 70.0);
    EXPECT_EQ(Probe("boostMul"), 4.0);  // the HUD's badge reads "x4" from this
    // The hour in seconds. Only 0.1 s has passed, so the timer still shows it in full.
    EXPECT_EQ(Probe("boostTimers")["Boost_x4"], 3600);
    EXPECT_EQ(Text("Win_MsgTipWindow/Root/imgBG/txtTitle"), "Get x4 for 1 hour Boost!");
}

TEST_F(ShopAndWheel, ATimeWarpWithoutIncomeShowsZeroAndStillTakesTheDiamonds) {
    // Enough for one warp at 20 but not for two, which is how the button turns grey after the
    // first purchase.
    CurrencyMgr::Instance().AddDiamond(25);
    Open("ShopWindow");
    std::string card = Card("TimeWarp", 0);
    EXPECT_EQ(Text(card + "bg/txtMul"), "1 hour");
    EXPECT_EQ(Text(card + "txtCount"), "0");
    // Prices the diamonds cannot pay are greyed.
    EXPECT_FALSE(Active(card + "btnBuy/unActive"));
    EXPECT_TRUE(Active(Card("TimeWarp", 1) + "btnBuy/unActive"));
    ASSERT_TRUE(Tap(card + "btnBuy"));
    EXPECT_EQ(Probe("diamonds"), 5.0);
    // With no floor open an hour is worth nothing, yet the price was taken: 25 - 20 leaves 5.
    EXPECT_EQ(Probe("cash"), 0.0);
    EXPECT_TRUE(Active(card + "btnBuy/unActive"));
    // Not enough for a second one: the greyed button still answers, with a notice; nothing taken.
    ASSERT_TRUE(Tap(card + "btnBuy"));
    EXPECT_EQ(Probe("diamonds"), 5.0);
    EXPECT_EQ(Text("Win_MsgTipWindow/Root/imgBG/txtTitle"), "Not much diamonds");
}

TEST_F(ShopAndWheel, ATimeWarpPaysTheIncomeOfNow) {
    OpenFirstFloor();
    // Read before the purchase; both the label and the payment are this income times 3600 seconds.
    double income = Probe("income").get<double>();
    CurrencyMgr::Instance().AddDiamond(20);
    Open("ShopWindow");
    std::string card = Card("TimeWarp", 0);
    EXPECT_EQ(Text(card + "txtCount"), ToolMgr::ACNum(income * 3600, false, 3));
    double cash = Probe("cash").get<double>();
    ASSERT_TRUE(Tap(card + "btnBuy"));
    // Balance and reward are added first and rounded together, which can differ by a coin from
    // rounding the reward alone.
    EXPECT_DOUBLE_EQ(Probe("cash").get<double>(), std::nearbyint(cash + income * 3600));
}

TEST_F(ShopAndWheel, TheShopAlwaysOpensAtTheTop) {
    Open("ShopWindow");
    auto* groups = ShopWindow::Instance()->groupParent;
    ASSERT_NE(groups, nullptr);
    EXPECT_GT(groups->sizeDelta.y, 1000.0f);  // both groups stacked, taller than the view
    One({{"cmd", "pointer"}, {"action", "down"}, {"x", 540}, {"y", 1500}});
    // Drags in steps of 50 like a finger, rather than in one jump from press to release.
    for (int y = 1450; y >= 700; y -= 50) One({{"cmd", "pointer"}, {"action", "move"}, {"x", 540}, {"y", y}});
    One({{"cmd", "pointer"}, {"action", "up"}, {"x", 540}, {"y", 700}});
    Advance(0.2);
    // Makes sure the list really moved; otherwise the check after opening again would prove
    // nothing.
    EXPECT_LT(groups->anchoredPosition().y, -300.0f);
    WindowMgr::Instance().CloseWindow("ShopWindow");
    Advance(0.2);
    Open("ShopWindow");
    EXPECT_FLOAT_EQ(groups->anchoredPosition().y, 0.0f);
}

TEST_F(ShopAndWheel, SlicesStandSixtyDegreesApart) {
    Open("SpinWindow");
    auto& views = SpinWindow::Instance()->viewList;
    // Six prizes at 60 degrees fill the circle. There may be more views than prizes, but not
    // fewer.
    ASSERT_EQ(SpinMgr::Instance().infoList.size(), 6u);
    ASSERT_GE(views.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(views[static_cast<std::size_t>(i)]->angle, -60.0f * static_cast<float>(i)) << i;
        // Both sides are wrapped because the same rotation may be given as -60 or as 300.
        EXPECT_NEAR(Wrap(views[static_cast<std::size_t>(i)]->ItemGO->transform().localEulerAngles().z),
                    Wrap(-60.0f * static_cast<float>(i)), 1e-3f);
    }
    EXPECT_EQ(Text("Win_SpinWindow/Root/BG/spinBg/slice1/Text"), "5");  // five diamonds
}

TEST_F(ShopAndWheel, AWatchedAdSpinsToTheDrawnPrizeAndPaysItOnce) {
    OpenFirstFloor();
    Advance(AdManager::kStartLoad);  // the ad service has loaded its first ad
    Open("SpinWindow");
    double cash = Probe("cash").get<double>(), diamonds = Probe("diamonds").get<double>();
    NextAd("complete");
    ASSERT_TRUE(Tap(kSpin));
    Advance(0.2);
    SpinWindow& wheel = *SpinWindow::Instance();
    // The spin has to be running before the second tap, or that tap would simply start it.
    ASSERT_TRUE(wheel.Spinning());
    // Taps while it turns do nothing, even with another ad ready.
    NextAd("complete");
    ASSERT_TRUE(Tap(kSpin));
    float turned = 0, last = wheel.WheelAngle();
    while (wheel.Spinning()) {
        // One frame at a time keeps each change well below half a turn. With larger steps Wrap
        // would take a turn of 200 degrees for one of -160 and the sum would be wrong.
        Script(R"({"cmd":"advance","frames":1})");
        float now = wheel.WheelAngle();
        turned += Wrap(now - last);
        last = now;
    }
    Advance(4.0);  // long enough for a second spin, had the tap started one
    // The slice under the pointer (at 0 degrees) is the prize paid.
    const SpinView* prize = nullptr;
    // Views without a prize are skipped. Slices are 60 degrees apart, so within half a degree of
    // the pointer there can be only one.
    for (const auto& v : wheel.viewList)
        if (v->spinInfo && std::fabs(Wrap(v->angle + wheel.WheelAngle())) < 0.5f) prize = v.get();
    ASSERT_NE(prize, nullptr);
    // Three full turns, give or take up to one more to bring the drawn slice under the pointer.
    EXPECT_GE(turned, 1080.0f - 360.0f);
    EXPECT_LE(turned, 1080.0f + 360.0f);
    double value = prize->spinInfo->GetRewardValue();
    if (prize->spinInfo->refSpin.RewardType == RewardType::Diamond) {
        EXPECT_EQ(Probe("diamonds").get<double>(), diamonds + value);
        // The other balance must stay as it was: one spin pays one kind of prize.
        EXPECT_EQ(Probe("cash").get<double>(), cash);
    } else {
        EXPECT_EQ(Probe("diamonds").get<double>(), diamonds);
        // Leaves room for rounding to whole coins.
        EXPECT_NEAR(Probe("cash").get<double>(), cash + value, 1.0);
    }
}

TEST_F(ShopAndWheel, AWheelClosedWhileTurningStillPays) {
    OpenFirstFloor();
    Advance(AdManager::kStartLoad);
    Open("SpinWindow");
    double cash = Probe("cash").get<double>(), diamonds = Probe("diamonds").get<double>();
    NextAd("complete");
    ASSERT_TRUE(Tap(kSpin));
    // Long enough for the wheel to be turning, too short for it to have stopped.
    Advance(1.0);
    ASSERT_TRUE(Tap("Win_SpinWindow/Root/BG/btnClose"));
    Advance(3.0);
    EXPECT_FALSE(IsOpen("SpinWindow"));
    EXPECT_TRUE(log.Contains("Get Spin: "));
    // Exactly one of the balances took the prize.
    bool diamondPrize = Probe("diamonds").get<double>() > diamonds;
    bool cashPrize = Probe("cash").get<double>() > cash;
    // Two bools that differ: one balance grew and the other did not. Neither or both would fail.
    EXPECT_NE(diamondPrize, cashPrize);
    // The spin has to end even though its window was closed, or the wheel would count as busy the
    // next time.
    EXPECT_FALSE(SpinWindow::Instance()->Spinning());
}

TEST_F(ShopAndWheel, WithoutAnAdTheWheelStandsStill) {
    Open("SpinWindow");
    NextAd("unavailable");
    ASSERT_TRUE(Tap(kSpin));
    EXPECT_EQ(Text("Win_MsgTipWindow/Root/imgBG/txtTitle"), "Please wait, AD not ready");
    EXPECT_FALSE(SpinWindow::Instance()->Spinning());
    // An ad that is broken off earns no spin either, this time without a check for a notice.
    NextAd("cancel");
    ASSERT_TRUE(Tap(kSpin));
    Advance(1.0);
    EXPECT_FALSE(SpinWindow::Instance()->Spinning());
}

}  // namespace
