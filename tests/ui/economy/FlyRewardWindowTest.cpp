/*
 * Opens the reward window with a prize type and an amount, taps its buttons by path and checks the
 * texts, the cash, the bus messages and the factory state that follow. The fixture starts one game
 * per test, so the cases of a loop share that game and each has to close the window and reset what
 * it counts. Settle() stands between a tap and the checks on its outcome.
 */
#include "ui/economy/FlyRewardWindow.h"

#include "progression/UpgradeMgr.h"
#include "support/EconomyWindowFixture.h"

namespace {

class FlyRewardWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        // These two message types tell which prize was paid; the coin prize is told by the cash
        // instead.
        bus.Listen({SendType::OpenBoost, SendType::OpenAutoCollect});
    }
    static constexpr const char* kBG = "Win_FlyRewardWindow/Root/BG/";
    // Paths are relative to the panel: At("title") gives "Win_FlyRewardWindow/Root/BG/title".
    static std::string At(const char* child) { return std::string(kBG) + child; }
};

// Exactly the prize's button, its title and icon; a watched ad pays the prize and nothing else.
TEST_F(FlyRewardWindowTest, EachPrizeShowsItsButtonAndPaysItself) {
    struct Case {
        FlyRewardType type;
        const char* title;
        const char* icon;
        const char* button;
        // True expects the amount in txtCount, false the sentence in "Text (1)"; one of the two is
        // active, not both.
        bool showsAmount;
    };
    const Case cases[] = {
        {FlyRewardType::Coin, "Free Cash", "coin_34", "btnCollect", true},
        {FlyRewardType::Boost, "Boost", "energy", "btnBoost", false},
        {FlyRewardType::AutoCollect, "Auto Collect", "Bonus_5B", "btnAutoCollect", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The checks below are absolute, so cash and counts start from zero in each case;
        // otherwise the 4500 of the coin case would still be there when Boost expects 0.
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
        // The second tap comes before anything settles: the prize must still be paid once, so 9000
        // cash or a count of 2 fails.
        Click(At(c.button));
        Click(At(c.button));
        Settle();
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
        EXPECT_EQ(Cash(), c.type == FlyRewardType::Coin ? 4500 : 0);
        EXPECT_EQ(bus.Count(SendType::OpenBoost), c.type == FlyRewardType::Boost ? 1 : 0);
        EXPECT_EQ(bus.Count(SendType::OpenAutoCollect), c.type == FlyRewardType::AutoCollect ? 1 : 0);
    }
    EXPECT_EQ(AdRequests("rewarded").front(), "fly");
    // The factories heard the two messages: the boost and auto-collect run.
    EXPECT_TRUE(FactoryMgr::Instance().BoostOpen);
    EXPECT_TRUE(FactoryMgr::Instance().AutoCollect);
}

// Research lengthens the boost and auto-collect; the window says for how long they will run.
TEST_F(FlyRewardWindowTest, ThePrizesStateTheirLengthAfterResearch) {
    // Sets the level on the upgrades of one kind that have this profit type and belong to the
    // current world or to WorldID 0, which passes in whichever world is current.
    auto levels = [](ProfitType type, UpgradeType kind, int lv) {
        for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(kind))
            if (info->refUpgrade.ProfitType == type &&
                (info->refUpgrade.WorldID == 0 ||
                 info->refUpgrade.WorldID == FactoryMgr::Instance().CurWorldID()))
                info->SetLv(lv);
    };
    // Levels to set and the two sentences they must give. Last row: boost 5 + 3 + 2 * 2 = 12 min,
    // auto-collect 10 + 3 + 2 * 2 = 17 min.
    struct Case {
        int commonLv, epicLv;
        const char* boost;
        const char* collect;
    };
    // A common level adds a minute, an epic one two.
    const Case cases[] = {
        {0, 0, "SPEED UP YOUR STREET FOR 5 MIN!", "AUTO COLLECT IN ALL WORLD FOR 10 MIN!"},
        {3, 0, "SPEED UP YOUR STREET FOR 8 MIN!", "AUTO COLLECT IN ALL WORLD FOR 13 MIN!"},
        {3, 2, "SPEED UP YOUR STREET FOR 12 MIN!", "AUTO COLLECT IN ALL WORLD FOR 17 MIN!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boost);
        for (ProfitType type : {ProfitType::BoostTime, ProfitType::AutoCollectTime}) {
            // Levels are set, not added, so a row replaces the levels left by the row before it.
            levels(type, UpgradeType::Common, c.commonLv);
            levels(type, UpgradeType::Epic, c.epicLv);
        }
        FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Boost, 0);
        Settle();
        EXPECT_EQ(TextAt(At("Text (1)")), c.boost);
        // Leaves without claiming the boost, so that the window can be opened again for the other
        // prize.
        Click(At("btnClose"));
        Settle();
        FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::AutoCollect, 0);
        Settle();
        EXPECT_EQ(TextAt(At("Text (1)")), c.collect);
        // What the window promised is what the timer runs.
        Click(At("btnAutoCollect"));
        Settle();
        // The duration is in seconds: the last row expects (10 + 3 + 4) * 60 = 1020. It is the
        // full length for the current levels, not a sum over the earlier cases.
        EXPECT_FLOAT_EQ(FactoryMgr::Instance().CollectDuration(),
                        static_cast<float>(10 + c.commonLv + 2 * c.epicLv) * 60.0f);
    }
}

// Both ad outcomes are tried on one opening: the cancelled ad has to leave the window up for the
// second tap, and the outcome is set anew before each.
TEST_F(FlyRewardWindowTest, ClosingOrAnUnwatchedAdGivesNothing) {
    FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Boost, 0);
    Settle();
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
    EXPECT_EQ(bus.Count(SendType::OpenBoost), 0);
    EXPECT_FALSE(FactoryMgr::Instance().BoostOpen);
}

TEST_F(FlyRewardWindowTest, ThePanelPopsInAfterTheOpening) {
    FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Coin, 10);
    engine::GameObject* bg = Find("Win_FlyRewardWindow/Root/BG");
    // Read before any settling, while the panel is still at scale zero; the second that follows
    // lets it reach full size.
    EXPECT_EQ(bg->transform().localScale().x, 0.0f);
    Settle(1.0);
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.0f);
}

}  // namespace
