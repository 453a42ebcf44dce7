/*
 * Checks the top bar with the balances: counters that tick to a new amount, the close button that
 * acts for another window, and coins that fly to a counter. Changes come in through CurrencyMgr or
 * bus messages, and the engine has to run before the bar shows their end result. The last test
 * goes through ScriptRunner instead, reading and tapping both HUD windows by path as an automation
 * script would.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "framework/ToolMgr.h"
#include "game/ScriptRunner.h"
#include "hud/TopDataWindow.h"
#include "scene/FxCoinProxy.h"
#include "support/HudGame.h"
#include "support/ScriptRun.h"
#include "ui/MsgTipWindow.h"
#include "ui/UIRootTwoD.h"

namespace {

class TopDataWindowTest : public HudGame {
protected:
    // Paths start below the TopDataWindow object, unlike those of the script test, which name the
    // window first.
    static engine::GameObject* Bar(const std::string& path) {
        return TopDataWindow::Instance()->gameObject().Find(path);
    }
    static int FlyingCoins() {
        int n = 0;
        engine::GameObject* layer = UIRootTwoD::Instance->systemCanvas;
        for (int i = 0; i < layer->transform().childCount(); ++i) {
            engine::GameObject& c = layer->transform().GetChild(i)->gameObject();
            // The && binds tighter than the ?:, so a child adds 1 only if it is active and carries
            // the coin component. Coins resting in the pool are thus left out.
            n += c.activeSelf() && c.GetComponent<FxCoinProxy>() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TopDataWindowTest, BalancesTickToTheirNewValue) {
    EXPECT_EQ(TextAt(Bar("Root/up/BG/Coin/Text")), "0");
    CurrencyMgr::Instance().SetGold(2'500'000);
    CurrencyMgr::Instance().SetDiamond(75);
    Frames(3);
    // On the way: neither the old nor yet the new amount.
    std::string midway = TextAt(Bar("Root/up/BG/Coin/Text"));
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, ToolMgr::ACNum(2'500'000, false, 3));
    // The extra 0.1 s takes the clock safely past the end of the tick, whatever the frame step.
    eng->RunFor(TickingAmount::kTickTime + 0.1);
    EXPECT_EQ(TextAt(Bar("Root/up/BG/Coin/Text")), ToolMgr::ACNum(CurrencyMgr::Instance().Gold(), false, 3));
    EXPECT_EQ(TextAt(Bar("Root/up/BG/Diamond/Text")),
              ToolMgr::ACNum(CurrencyMgr::Instance().Diamond(), false, 3));
    // A change in the middle of a tick ends on the latest value.
    CurrencyMgr::Instance().SetGold(10);
    Frames(2);
    // Arrives two frames into the tick towards 10; the counter must drop that target and finish on
    // 999,000,000.
    CurrencyMgr::Instance().SetGold(999'000'000);
    eng->RunFor(TickingAmount::kTickTime + 0.1);
    EXPECT_EQ(TextAt(Bar("Root/up/BG/Coin/Text")), ToolMgr::ACNum(999'000'000, false, 3));
}

TEST_F(TopDataWindowTest, CloseButtonClosesTheWindowThatAskedForIt) {
    EXPECT_FALSE(Bar("Root/up/btnClose")->activeSelf());
    MsgTipWindow::Instance()->ShowTip("Not much cash");
    // The payload names the window that the close button will shut.
    Send::SendMsg(SendType::ShowTopClose, std::string("MsgTipWindow"));
    ASSERT_TRUE(Bar("Root/up/btnClose")->activeInHierarchy());
    Bar("Root/up/btnClose")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
    EXPECT_FALSE(Bar("Root/up/btnClose")->activeSelf());
}

TEST_F(TopDataWindowTest, CoinBurstFliesItsCoinsToTheBalanceAndBackToThePool) {
    // The payload order is currency, start position, number of coins.
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond, glm::vec3(0.0f), 6);
    EXPECT_EQ(FlyingCoins(), 6);
    glm::vec3 target = TopDataWindow::FlyPosOf(Bar("Root/up/BG/Diamond/imgIcon"));
    // In these coordinates the upper part of the screen has negative y.
    EXPECT_LT(target.y, -700.0f);  // the diamond counter is near the top of the screen
    eng->RunFor(0.6);
    // At 0.6 s all six are still out; 3 s later none may be left.
    EXPECT_EQ(FlyingCoins(), 6);
    eng->RunFor(3.0);
    EXPECT_EQ(FlyingCoins(), 0);
    // None for a count below one.
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, glm::vec3(0.0f), 0);
    EXPECT_EQ(FlyingCoins(), 0);
}

// The HUD through the automation script from a fresh save. The floor panel and the factory slide
// come with the factory views: until then the test opens floor 1 through the model, adds a
// strike's earning to the store and switches the factory as the views do on NextFactory.
TEST_F(TopDataWindowTest, ScriptCollectsAndSwitchesTheFactory) {
    ScriptRunner runner(*eng, nullptr);
    // Each script line gives one answer in the same order, so a[i] belongs to line i, counted from
    // 0.
    auto a = RunLines(runner, R"({"cmd":"active","path":"Win_MainWindow/Root/Bottom/btnCollect"}
)")
                 .answers;
    EXPECT_EQ(a[0]["active"], false);

    OpenFloor(1);
    struct Slide {
        void OnNext(const Payload&) {
            FactoryMgr::Instance().SetCurFactoryID(FactoryMgr::Instance().GetNextFactoryID(true));
        }
    } slide;
    // Looked up before registering: if something already handles NextFactory, adding Slide would
    // switch the factory twice for one tap.
    bool views = Send::Instance().broadcastTable[SendType::NextFactory].size() > 0;
    if (!views) Send::RegisterMsg(SendType::NextFactory, BroadcastCallBack::Of<&Slide::OnNext>(&slide));

    a = RunLines(runner, R"({"cmd":"advance","seconds":1}
{"cmd":"probe","name":"income"}
{"cmd":"active","path":"Win_MainWindow/Root/Bottom/btnCollect"}
{"cmd":"active","path":"Win_MainWindow/Root/Top"}
)")
            .answers;
    EXPECT_GT(a[1]["value"].get<double>(), 0);
    EXPECT_EQ(a[2]["active"], true);
    EXPECT_EQ(a[3]["active"], true);

    FactoryMgr::Instance().GetCurrentFactory()->AddCoin(4321);
    // Read after AddCoin, so it includes whatever the second of income above had stored.
    double store = FactoryMgr::Instance().GetCurrentFactory()->Coin();
    a = RunLines(runner, R"({"cmd":"probe","name":"cash"}
{"cmd":"text","path":"Win_MainWindow/Root/Bottom/btnCollect/txtGold"}
{"cmd":"tap","path":"Win_MainWindow/Root/Bottom/btnCollect"}
{"cmd":"probe","name":"cash"}
{"cmd":"text","path":"Win_MainWindow/Root/Bottom/btnCollect/txtGold"}
{"cmd":"probe","name":"factory"}
{"cmd":"tap","path":"Win_MainWindow/Root/Bottom/btnNext"}
{"cmd":"advance","seconds":2}
{"cmd":"probe","name":"factory"}
{"cmd":"probe","name":"cash"}
{"cmd":"text","path":"Win_TopDataWindow/Root/up/BG/Coin/Text"}
)")
            .answers;
    // Eleven lines, eleven answers; this must hold before the indexes up to 10 are used.
    ASSERT_EQ(a.size(), 11u);
    for (const auto& line : a) EXPECT_EQ(line["ok"], true) << line.dump();
    EXPECT_EQ(a[1]["text"], ToolMgr::ACNum(store, false, 3));
    // Answers 0 and 3 are the cash on either side of the tap on collect, so they differ by exactly
    // the store.
    EXPECT_DOUBLE_EQ(a[3]["value"].get<double>(), a[0]["value"].get<double>() + store);
    EXPECT_EQ(a[4]["text"], "0");
    // Answers 5 and 8 are the factory before and after the tap on next.
    EXPECT_NE(a[8]["value"], a[5]["value"]);
    // The 2 s advance also gave the counter time to finish ticking, so its text can be compared
    // with the final cash.
    EXPECT_EQ(a[10]["text"], ToolMgr::ACNum(a[9]["value"].get<double>(), false, 3));
    // The callback points at the local slide, so it has to leave the table before this function
    // returns.
    if (!views) Send::UnregisterMsg(SendType::NextFactory, BroadcastCallBack::Of<&Slide::OnNext>(&slide));
}

}  // namespace
