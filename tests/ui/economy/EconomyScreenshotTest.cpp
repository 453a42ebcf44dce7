/*
 * Puts the game into a fixed state, opens one economy window and compares the rendered screen
 * under a given name. Each test sets the values the window shows, opens it and calls Expect, which
 * lets the animation finish before comparing. TearDown then fails the test for any error logged
 * along the way, so a missing resource is noticed even if the picture matches.
 */
#include "platform/render/Renderer.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "progression/TipMgr.h"
#include "progression/UpgradeMgr.h"
#include "support/EconomyWindowFixture.h"
#include "support/ScreenCompare.h"
#include "ui/economy/FlyRewardWindow.h"
#include "ui/economy/GoldItemWindow.h"
#include "ui/economy/NewFloorWindow.h"
#include "ui/economy/NewWorldWindow.h"
#include "ui/economy/OfflineWindow.h"
#include "ui/economy/ResetFloorWindow.h"
#include "ui/economy/UpgradeWindow.h"

namespace {

// Each economy window alone on a phone-sized screen (540 x 960), after its opening animation.
class EconomyScreenshotTest : public EconomyWindowTest {
protected:
    // The HUD is hidden only after the game has started, so that nothing but the window is
    // compared. A failed assertion in SetUp makes googletest skip the test body, so Expect never
    // dereferences a null renderer.
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        HideHud();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
    }
    // A window that names a missing sprite, template or child path says so on the log.
    void TearDown() override {
        // Uses EXPECT so that every error line is reported, not just the first, and reads the log
        // before the base fixture is torn down.
        for (const auto& l : log.Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
        EconomyWindowTest::TearDown();
    }
    void Expect(const std::string& name) {
        Settle(0.6);
        ExpectScreen(*renderer, eng->ui(), name);
    }
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(EconomyScreenshotTest, Offline) {
    // Set by hand so that the amounts drawn do not depend on what the floors earn.
    FactoryMgr::Instance().FactorysPerSecondIncome = 41.7;
    OfflineWindow::Instance()->OpenWindow(300);
    Expect("econ_offline");
}

TEST_F(EconomyScreenshotTest, Prestige) {
    FloorInfo* floor = FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(2);
    floor->SetPrestigeLv(1);
    WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
    // The floor is handed over after the opening here, whereas NewFloor sets its data first.
    ResetFloorWindow::Instance()->SetData(floor);
    Expect("econ_prestige");
}

TEST_F(EconomyScreenshotTest, FlyRewardCash) {
    FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Coin, 123456);
    Expect("econ_fly_cash");
}

TEST_F(EconomyScreenshotTest, FlyRewardBoost) {
    FlyRewardWindow::Instance()->OpenWindow(FlyRewardType::Boost, 0);
    Expect("econ_fly_boost");
}

// The floor's own animal: a chicken floor, then a cow floor and a sheep floor of later worlds.
TEST_F(EconomyScreenshotTest, NewFloor) {
    NewFloorWindow::Instance()->SetData(
        FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(3));
    WindowMgr::Instance().OpenWindow<NewFloorWindow>();
    Expect("econ_new_floor");
}

TEST_F(EconomyScreenshotTest, NewFloorOfOtherAnimals) {
    const std::pair<int, const char*> floors[] = {{32, "econ_new_floor_cow"}, {63, "econ_new_floor_sheep"}};
    for (auto [id, name] : floors) {
        SCOPED_TRACE(name);
        // Floor ids run on across factories, ten to each: 32 gives 31 / 10 + 1 = 4 and 63 gives 62
        // / 10 + 1 = 7. Subtracting 1 first keeps a factory's last floor in place: id 10 gives 1,
        // not 2.
        int factory = (id - 1) / 10 + 1;
        NewFloorWindow::Instance()->SetData(
            FactoryMgr::Instance().GetFacotryInfoFromID(factory)->GetFloorInfoFromID(id));
        WindowMgr::Instance().OpenWindow<NewFloorWindow>();
        Expect(name);
        WindowMgr::Instance().CloseWindow<NewFloorWindow>();
        // Both pictures share one running game, so the first window must be gone before the next
        // opens.
        Settle(0.6);
    }
}

TEST_F(EconomyScreenshotTest, NewToilet) {
    WindowMgr::Instance().OpenWindow<NewFloorWindow>();
    NewFloorWindow::Instance()->ShowToilet(3);
    Expect("econ_new_toilet");
}

TEST_F(EconomyScreenshotTest, WorldGate) {
    // Factory 1 complete, 2 and 3 not yet.
    for (auto& [id, floor] : FactoryMgr::Instance().GetFacotryInfoFromID(1)->FloorDic()) floor->SetLevel(1);
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    Expect("econ_world_gate");
}

TEST_F(EconomyScreenshotTest, TreasureChest) {
    FactoryMgr::Instance().FactorysPerSecondIncome = 80;
    GoldItemWindow::Instance()->OpenWindow(TipMgr::Instance().tipGift.GetGiftTip(TipGiftType::GoldProduct),
                                           1);
    Expect("econ_chest");
}

TEST_F(EconomyScreenshotTest, Research) {
    // A row with levels, a full row, rows that cannot be paid.
    auto rows = UpgradeMgr::Instance().GetTypeList(UpgradeType::Common);
    rows[0]->SetLv(4);
    // Taking the limit from the row's own data keeps this row full even if the table changes.
    rows[2]->SetLv(rows[2]->refUpgrade.Max);
    CurrencyMgr::Instance().SetGold(2000);
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    Expect("econ_research");
}

TEST_F(EconomyScreenshotTest, ResearchEpicTab) {
    CurrencyMgr::Instance().SetDiamond(30);
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    // The tab is switched on the opened window, before Expect waits and compares.
    UpgradeWindow::Instance()->ChangeUpgradeType(UpgradeType::Epic);
    Expect("econ_research_epic");
}

TEST_F(EconomyScreenshotTest, ResearchOfLaterWorldsIsLocked) {
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    Settle(0.6);
    auto* scroll =
        Util::GetChildControl<engine::ScrollRect>(Find("Win_UpgradeWindow/Root/BG/Common"), "panel");
    ASSERT_NE(scroll, nullptr);
    eng->ui().Layout();  // sizes come from the layout pass, which a headless frame does not run
    // Moves the list to the end where the rows of later worlds are. It has to follow Layout, since
    // a normalized position only becomes an offset once the content and view sizes are known.
    scroll->SetNormalizedPosition({0, 0});
    Expect("econ_research_locked");
}

}  // namespace
