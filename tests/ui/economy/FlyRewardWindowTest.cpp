/*
 * Checks the reward window from offer to payout: it is opened with a prize type and an amount, the
 * prize's button asks for a rewarded ad, and a completed ad pays. Cash goes straight to the gold
 * balance, while boost and auto-collect are sent as messages that the factories act on. The tests
 * therefore watch both the balance and the message bus.
 */
#include "ui/economy/FlyRewardWindow.h"

#include "support/EconomyWindowFixture.h"

namespace {

class FlyRewardWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        bus.Listen({SendType::OpenBoost, SendType::OpenAutoCollect});
    }
    static constexpr const char* kBG = "Win_FlyRewardWindow/Root/BG/";
    // The window has a second BG inside the first, so At("BG/txtCount") means Root/BG/BG/txtCount,
    // while At("title") lies directly under the outer one.
    static std::string At(const char* child) { return std::string(kBG) + child; }
};

// Exactly the prize's button, its title and icon; a watched ad pays the prize and nothing else.
TEST_F(FlyRewardWindowTest, EachPrizeShowsItsButtonAndPaysItself) {
    struct Case {
        FlyRewardType type;
        const char* title;
        const char* icon;
        const char* button;
        bool showsAmount;
    };
    const Case cases[] = {
        {FlyRewardType::Coin, "Free Cash", "coin_34", "btnCollect", true},
        {FlyRewardType::Boost, "Boost", "energy", "btnBoost", false},
        {FlyRewardType::AutoCollect, "Auto Collect", "Bonus_5B", "btnAutoCollect", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Gold and message counts start from zero for each prize, so the checks below see this
        // payout alone.
        CurrencyMgr::Instance().SetGold(0);
        bus.Clear();
        FlyRewardWindow::Instance()->OpenWindow(c.type, c.type == FlyRewardType::Coin ? 4500 : 0);
        Settle();
        EXPECT_EQ(TextAt(At("title")), c.title);
        EXPECT_EQ(SpriteAt(At("BG/imgIcon")), c.icon);
        EXPECT_EQ(Active(At("BG/txtCount")), c.showsAmount);
        EXPECT_EQ(Active(At("Text (1)")), !c.showsAmount);
        for (const char* b : {"btnCollect", "btnBoost", "btnAutoCollect"})
            EXPECT_EQ(Active(At(b)), std::string(b) == c.button) << b;
        if (c.showsAmount) {
            EXPECT_EQ(TextAt(At("BG/txtCount")), "4.5K");
        }
        Click(At(c.button));
        // A double tap must pay once: the cash case ends at 4500, not 9000, and the others send
        // one message, not two.
        Click(At(c.button));
        Settle();
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
        EXPECT_EQ(Cash(), c.type == FlyRewardType::Coin ? 4500 : 0);
        EXPECT_EQ(bus.Count(SendType::OpenBoost), c.type == FlyRewardType::Boost ? 1 : 0);
        EXPECT_EQ(bus.Count(SendType::OpenAutoCollect), c.type == FlyRewardType::AutoCollect ? 1 : 0);
    }
    // Looks at the first request only, which belongs to the cash case.
    EXPECT_EQ(AdRequests("rewarded").front(), "fly");
    // The factories heard the two messages: the boost and auto-collect run.
    EXPECT_TRUE(FactoryMgr::Instance().BoostOpen);
    EXPECT_TRUE(FactoryMgr::Instance().AutoCollect);
}

TEST_F(FlyRewardWindowTest, ClosingOrAnUnwatchedAdGivesNothing) {
    FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Boost, 0);
    Settle();
    // The outcome has to be chosen before the click that requests the ad. The window stays open
    // after a cancelled one, which allows the second try below.
    Ads().SetNextOutcome(OrvoGames::AdOutcome::Cancel);
    Click(At("btnBoost"));
    Settle();
    EXPECT_TRUE(IsOpen("FlyRewardWindow"));
    Ads().SetNextOutcome(OrvoGames::AdOutcome::Unavailable);
    Click(At("btnBoost"));
    Settle();
    EXPECT_TRUE(Noticed("Please wait, AD not ready"));
    Click(At("btnClose"));
    Settle();
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    // Covers the whole test: neither failed ad nor the closing sent the message.
    EXPECT_EQ(bus.Count(SendType::OpenBoost), 0);
    EXPECT_FALSE(FactoryMgr::Instance().BoostOpen);
}

TEST_F(FlyRewardWindowTest, ThePanelPopsInAfterTheOpening) {
    FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Coin, 10);
    engine::GameObject* bg = Find("Win_FlyRewardWindow/Root/BG");
    // Read before any frame runs, while the panel is still at its starting size.
    EXPECT_EQ(bg->transform().localScale().x, 0.0f);
    Settle(1.0);
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.0f);
}

}  // namespace
