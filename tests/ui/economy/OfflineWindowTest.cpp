/*
 * Checks the window that pays for time away: the amount shown, its three ways out, and how
 * absences add up. OpenWindow takes the seconds away and fixes the reward from the income of that
 * moment; the close button pays it once, a watched ad twice and diamonds three times. A payment
 * also sends ShowFlyCoin, which the tests count to prove that repeated taps pay once. The last
 * test reaches the window through OfflineMgr instead of opening it directly.
 */
#include "ui/economy/OfflineWindow.h"

#include "economy/OfflineMgr.h"
#include "framework/TimeMgr.h"
#include "platform/ui/Image.h"
#include "support/EconomyWindowFixture.h"
#include "ui/PayPaint.h"

namespace {

class OfflineWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        bus.Listen<SendType::ShowFlyCoin>();
    }
    // 2.5 per second for 1000 s: 2500 once.
    static void OpenFor1000s() {
        // The income has to be set before OpenWindow, which reads it once to fix the reward.
        FactoryMgr::Instance().FactorysPerSecondIncome = 2.5;
        OfflineWindow::Instance()->OpenWindow(1000);
    }
    static constexpr const char* kBtnClose = "Win_OfflineWindow/Root/BG/btnClose";
    static constexpr const char* kBtnAD = "Win_OfflineWindow/Root/BG/btnAD";
    static constexpr const char* kBtnDiamond = "Win_OfflineWindow/Root/BG/btnDiamond";
};

TEST_F(OfflineWindowTest, ShowsTheAmountAndThePrice) {
    OpenFor1000s();
    Settle();
    EXPECT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(TextAt("Win_OfflineWindow/Root/BG/missionsBg/txtCount"), "2.5K");
    EXPECT_EQ(TextAt("Win_OfflineWindow/Root/BG/btnDiamond/txtCount"), "50");
}

// The diamond price is grey while the diamonds cannot pay it, in its own colour once they can.
TEST_F(OfflineWindowTest, TheDiamondPriceIsGreyWhileItCannotBePaid) {
    // Looks the button up at each call, so the colour read belongs to the opening being checked.
    auto colour = [] { return Find(kBtnDiamond)->GetComponent<engine::Image>()->color; };
    const glm::vec4 grey = ToolMgr::HexToColor(PayPaint::kUnpayable);
    // 49 and 50 stand on either side of the price of 50, so the pair pins down the exact limit.
    CurrencyMgr::Instance().SetDiamond(49);
    OpenFor1000s();
    Settle();
    EXPECT_EQ(colour(), grey);
    OfflineWindow::Instance()->OnCloseClick();
    Settle();
    CurrencyMgr::Instance().SetDiamond(50);
    OpenFor1000s();
    Settle();
    EXPECT_NE(colour(), grey);
}

// Each way out pays its multiple of the single reward, instead of it, exactly once.
TEST_F(OfflineWindowTest, EachButtonPaysItsMultipleOnce) {
    struct Case {
        const char* button;
        // Empty for a button that runs no ad; the outcome of the next ad is then left as it is.
        std::optional<OrvoGames::AdOutcome> ad;
        double diamondsBefore;
        double cashPaid;
        double diamondsAfter;
        bool staysOpen;
        // Null when the case makes no claim about a notice.
        const char* notice;
    };
    using OrvoGames::AdOutcome;
    // The single reward is 2500, so the ad pays 2 * 2500 = 5000 and diamonds pay 3 * 2500 = 7500.
    // The diamond price is 50: 120 leaves 70, 50 leaves 0, and 49 buys nothing and stays whole.
    const Case cases[] = {
        {kBtnClose, {}, 0, 2500, 0, false, nullptr},
        {kBtnAD, AdOutcome::Complete, 0, 5000, 0, false, nullptr},
        {kBtnAD, AdOutcome::Cancel, 0, 0, 0, true, nullptr},
        {kBtnAD, AdOutcome::Unavailable, 0, 0, 0, true, "Please wait, AD not ready"},
        {kBtnDiamond, {}, 50, 7500, 0, false, nullptr},
        {kBtnDiamond, {}, 120, 7500, 70, false, nullptr},
        {kBtnDiamond, {}, 49, 0, 49, true, "Not much diamonds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.diamondsBefore) + " diamonds");
        // Both balances start from known values, so the cash read afterwards is the payment
        // itself.
        CurrencyMgr::Instance().SetGold(0);
        CurrencyMgr::Instance().SetDiamond(c.diamondsBefore);
        OpenFor1000s();
        Settle();
        // Cleared after the opening, so the burst count covers just what the taps cause.
        bus.Clear();
        if (c.ad) Ads().SetNextOutcome(*c.ad);
        Click(c.button);
        // A second tap while the first ad's reward is on its way, and time for both to land.
        if (IsOpen("OfflineWindow") && !c.staysOpen) Click(c.button);
        Settle();
        EXPECT_EQ(Cash(), c.cashPaid);
        EXPECT_EQ(Diamonds(), c.diamondsAfter);
        EXPECT_EQ(IsOpen("OfflineWindow"), c.staysOpen);
        EXPECT_EQ(bus.Count(SendType::ShowFlyCoin), c.cashPaid > 0 ? 1 : 0);
        if (c.notice) {
            EXPECT_TRUE(Noticed(c.notice));
        }
        // The unpaid cases leave the window open, and a new opening would add to an amount still
        // pending. This closing must drop it: the 50-diamond case follows two unpaid ones and
        // still expects 3 * 2500.
        WindowMgr::Instance().CloseWindow<OfflineWindow>();
        WindowMgr::Instance().CloseWindow<MsgTipWindow>();
        Settle();
    }
}

TEST_F(OfflineWindowTest, TheRewardAdIsTheOfflinePlacementAndTheBurstHasTwentyCoins) {
    OpenFor1000s();
    Settle();
    Click(kBtnAD);
    // Tapped again before the reward arrives: a second ad may run, but only one payment.
    Click(kBtnAD);
    Settle();
    // Looks at the first request, since the second tap may have added another.
    EXPECT_EQ(AdRequests("rewarded").front(), "Offline");
    EXPECT_EQ(Cash(), 5000);
    const auto* burst = bus.Last(SendType::ShowFlyCoin);
    ASSERT_NE(burst, nullptr);
    // In the message's payload, index 0 holds the currency and index 2 the number of coins.
    EXPECT_EQ(Arg<CurrencyType>(burst->payload, 0), CurrencyType::Cash);
    EXPECT_EQ(Arg<int>(burst->payload, 2), 20);
}

// Worked out again at the tap, the reward would be 1000 * 1000 = 1000000 instead of 2500.
TEST_F(OfflineWindowTest, TheAmountIsFixedWhenTheWindowOpens) {
    OpenFor1000s();
    Settle();
    FactoryMgr::Instance().FactorysPerSecondIncome = 1000;
    Click(kBtnClose);
    Settle();
    EXPECT_EQ(Cash(), 2500);
}

// Two hours at no income make a reward of 0, which opens neither this window nor a notice and pays
// nothing.
TEST_F(OfflineWindowTest, NoIncomeNoWindow) {
    FactoryMgr::Instance().FactorysPerSecondIncome = 0;
    OfflineWindow::Instance()->OpenWindow(7200);
    Settle();
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(Cash(), 0);
}

// The second absence is worth 2.5 * 200 = 500, so the pending 2500 becomes 3000 and one tap pays
// it all.
TEST_F(OfflineWindowTest, ASecondAbsenceWhileUnpaidAddsToTheFirst) {
    OpenFor1000s();
    Settle();
    OfflineWindow::Instance()->OpenWindow(200);
    Settle();
    EXPECT_EQ(TextAt("Win_OfflineWindow/Root/BG/missionsBg/txtCount"), "3K");
    Click(kBtnClose);
    Settle();
    EXPECT_EQ(Cash(), 3000);
}

// The model opens the window itself when the player comes back: two hours away are counted up
// to the cap of the time away.
TEST_F(OfflineWindowTest, ComingBackAfterTwoHoursOpensItWithTheCountedTime) {
    FactoryMgr::Instance().FactorysPerSecondIncome = 2;
    OfflineMgr::Instance().OnPause(true);
    // Moves the wall clock without running frames, as if the game had been suspended between the
    // two OnPause calls.
    eng->wallClock().Advance(7200);
    OfflineMgr::Instance().OnPause(false);
    Settle();
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    // Read from the manager instead of using 7200, because the time counted stops at the cap; this
    // holds as long as the cap is two hours or less.
    double counted = static_cast<double>(OfflineMgr::Instance().maxOffTime);
    EXPECT_EQ(OfflineWindow::Instance()->reward, 2 * counted);
}

}  // namespace
