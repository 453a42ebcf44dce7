#include "ui/economy/GoldItemWindow.h"

#include <cmath>

#include "framework/ToolMgr.h"
#include "progression/TipMgr.h"
#include "support/EconomyWindowFixture.h"

namespace {

class GoldItemWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        bus.Listen<SendType::ShowFlyCoin>();
        FactoryMgr::Instance().FactorysPerSecondIncome = 10;
        chest = TipMgr::Instance().tipGift.GetGiftTip(TipGiftType::GoldProduct);
        ASSERT_NE(chest, nullptr);
    }
    TipGiftInfo* chest = nullptr;
};

// The price is drawn once: what the window shows is what the sale pays, whatever the income
// does meanwhile; the sale bursts ten coins, and an interstitial follows.
TEST_F(GoldItemWindowTest, SellsForThePriceShown) {
    TipMgr::Instance().tipGift.ChangeShowCount(1);  // the offer's slot, as the tip column took it
    GoldItemWindow::Instance()->OpenWindow(chest, 1);
    Settle();
    double price = GoldItemWindow::Instance()->reward;
    EXPECT_GE(price, 10 * 10 * 3.0);
    EXPECT_EQ(TextAt("Win_GoldItemWindow/Root/txtCount"), ToolMgr::ACNum(price, false, 3));
    EXPECT_EQ(TextAt("Win_GoldItemWindow/Root/title/txtTitle"), "TREASURE CHEST!");
    EXPECT_EQ(SpriteAt("Win_GoldItemWindow/Root/iconGold"), "Upgrade_Treasure");
    FactoryMgr::Instance().FactorysPerSecondIncome = 1e6;
    std::size_t interstitials = AdRequests("interstitial").size();
    Click("Win_GoldItemWindow/Root/btnOK");
    Settle();
    EXPECT_EQ(Cash(), std::nearbyint(price));
    EXPECT_FALSE(IsOpen("GoldItemWindow"));
    ASSERT_NE(bus.Last(SendType::ShowFlyCoin), nullptr);
    EXPECT_EQ(Arg<int>(bus.Last(SendType::ShowFlyCoin)->payload, 2), 10);
    EXPECT_EQ(AdRequests("interstitial").size(), interstitials + 1);
    // Closing gave the offer's slot back to its group.
    EXPECT_EQ(TipMgr::Instance().tipGift.curShowCount, 0);
    EXPECT_EQ(GoldItemWindow::Instance()->tipGiftInfo, nullptr);
}

TEST_F(GoldItemWindowTest, NoOfferIsAnErrorAndNoWindow) {
    GoldItemWindow::Instance()->OpenWindow(nullptr, 1);
    Settle();
    EXPECT_TRUE(log.Contains("tipGiftInfo cant be null"));
    EXPECT_FALSE(IsOpen("GoldItemWindow"));
}

// A second chest tapped while one is shown does not replace its price (nor keep its own slot).
TEST_F(GoldItemWindowTest, ASecondOfferWhileOpenKeepsTheFirst) {
    TipMgr::Instance().tipGift.ChangeShowCount(2);
    GoldItemWindow::Instance()->OpenWindow(chest, 1);
    Settle();
    double price = GoldItemWindow::Instance()->reward;
    GoldItemWindow::Instance()->OpenWindow(chest, 1);
    EXPECT_EQ(GoldItemWindow::Instance()->reward, price);
    Click("Win_GoldItemWindow/Root/btnOK");
    Settle();
    EXPECT_EQ(Cash(), std::nearbyint(price));
    EXPECT_EQ(TipMgr::Instance().tipGift.curShowCount, 0);
}

}  // namespace
