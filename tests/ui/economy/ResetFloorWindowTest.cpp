/*
 * Checks the window that trades a floor at maximum level for a higher prestige by way of a
 * rewarded ad. Each test starts from floor 1 of factory 1 at level 25 and calls Offer to show it.
 * A completed ad raises the prestige by one and puts the level back to 1, while a cancelled or
 * unavailable ad leaves the floor and the window as they were.
 */
#include "ui/economy/ResetFloorWindow.h"

#include "economy/FloorInfo.h"
#include "support/EconomyWindowFixture.h"

namespace {

class ResetFloorWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        // Floor 1 of factory 1 at its maximum level.
        StartGame([] { LocalSave::SetInt("FLOOR_LEVEL_1_1", 25); });
        // Looked up after StartGame, when the factories exist; the pointer is borrowed from the
        // factory.
        floor = FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(1);
    }
    // The window is opened before it gets its floor, and Settle comes last so the texts are in
    // place when they are read.
    void Offer() {
        WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
        ResetFloorWindow::Instance()->SetData(floor);
        Settle();
    }
    static constexpr const char* kReset = "Win_ResetFloorWindow/Root/BG/Buttons/btnAD";
    FloorInfo* floor = nullptr;
};

TEST_F(ResetFloorWindowTest, ShowsThisStageTheNextAndItsProfit) {
    struct Case {
        int prestige;
        const char* cur;
        const char* next;
        const char* profit;
        const char* medal;
    };
    // The profit shown belongs to the next stage and follows doubling: stage 1 gives 2 - 1 = 100%,
    // stage 2 gives 4 - 1 = 300%, stage 3 gives 8 - 1 = 700%.
    const Case cases[] = {
        {0, "Stage 0 - MAX", "Stage 1", "Profit + 100%", "ranking1"},
        {1, "Stage 1 - MAX", "Stage 2", "Profit + 300%", "ranking2"},
        {2, "Stage 2 - MAX", "Stage 3", "Profit + 700%", "ranking3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prestige);
        // Changes the prestige alone; the level stays at 25, which keeps "MAX" in the stage text.
        floor->SetPrestigeLv(c.prestige);
        Offer();
        EXPECT_EQ(TextAt("Win_ResetFloorWindow/Root/BG/txtCurStage"), c.cur);
        EXPECT_EQ(TextAt("Win_ResetFloorWindow/Root/BG/BG/txtNextStage"), c.next);
        EXPECT_EQ(TextAt("Win_ResetFloorWindow/Root/BG/BG/txtProfit"), c.profit);
        EXPECT_EQ(SpriteAt("Win_ResetFloorWindow/Root/BG/BG/imgIcon"), c.medal);
    }
}

TEST_F(ResetFloorWindowTest, AWatchedAdPrestigesTheFloorOnce) {
    double income = floor->GetPerSecondIncome();
    ASSERT_GT(income, 0);
    Offer();
    Click(kReset);
    Click(kReset);  // again, before the first reward has landed
    Settle();
    EXPECT_EQ(AdRequests("rewarded").front(), "Prestige");
    // Two taps were made, so a reward granted twice would show here as 2.
    EXPECT_EQ(floor->PrestigeLv(), 1);
    EXPECT_EQ(floor->Level(), 1);
    // Read from the stored preferences, so the new prestige is known to be saved and not just held
    // in memory.
    EXPECT_EQ(eng->prefs().GetInt("FLOOR_PRESTIGE_LEVEL_1_1", 0), 1);
    EXPECT_FALSE(IsOpen("ResetFloorWindow"));
    // Level 1 at twice the profit of a level-1 floor without prestige.
    floor->SetPrestigeLv(0);
    // RefreshData follows each change of prestige so the income is worked out anew before it is
    // read. Both readings are at level 1, which leaves the prestige as the only difference.
    floor->RefreshData();
    double plainLevel1 = floor->GetPerSecondIncome();
    floor->SetPrestigeLv(1);
    floor->RefreshData();
    EXPECT_DOUBLE_EQ(floor->GetPerSecondIncome(), 2 * plainLevel1);
}

TEST_F(ResetFloorWindowTest, NoRewardNoPrestige) {
    struct Case {
        const char* what;
        OrvoGames::AdOutcome outcome;
        bool notice;
    };
    // The cancelled ad comes first, so no notice from the other case can be up when its absence is
    // checked.
    const Case cases[] = {{"closed early", OrvoGames::AdOutcome::Cancel, false},
                          {"no ad ready", OrvoGames::AdOutcome::Unavailable, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer();
        Ads().SetNextOutcome(c.outcome);
        Click(kReset);
        Settle();
        EXPECT_EQ(floor->PrestigeLv(), 0);
        EXPECT_EQ(floor->Level(), 25);
        EXPECT_TRUE(IsOpen("ResetFloorWindow"));
        EXPECT_EQ(Noticed("Please wait, AD not ready"), c.notice);
    }
    // Leaving by the close button must not grant the prestige either.
    Click("Win_ResetFloorWindow/Root/BG/btnClose");
    Settle();
    EXPECT_FALSE(IsOpen("ResetFloorWindow"));
    EXPECT_EQ(floor->PrestigeLv(), 0);
}

}  // namespace
