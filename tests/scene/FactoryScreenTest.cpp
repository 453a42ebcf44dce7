/*
 * Starts the real game through Launch, brings the factory into a chosen state and compares the
 * drawn frame with a stored picture. The tests change the model first, then send a message so that
 * the views follow, let the engine run for a while and call Shot last. Checks on single objects
 * come before Shot, so a wrong state is reported by name and not just as differing pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/GameStateMgr.h"
#include "framework/Launch.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"

namespace {

// The game's frame as a phone shows it (540 x 960, software drawing): the factory scene with its
// panels, then the HUD. FT_UPDATE_SCREENSHOTS=1 writes the references.
class FactoryScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        eng->ui().SetScreenSize(540, 960);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
        eng->scene().Create("Launch")->AddComponent<Launch>();
        // Start-up takes several frames; the limit makes a stuck one fail at the assertion below.
        for (int i = 0; i < 300 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    }
    void TearDown() override {
        // The layer goes first because it was built on references to the renderer and the engine.
        layer.reset();
        renderer.reset();
        GameFixture::TearDown();
    }
    static FloorInfo& Floor(int id) {
        return *FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(id);
    }
    static FactoryView& View() { return *FactoryViewMgr::Instance().currentFactoryView; }
    // Floors 1..n open at the given levels, as a saved game has them.
    void Open(std::initializer_list<int> levels) {
        int id = 1;
        for (int level : levels) {
            FloorInfo& f = Floor(id++);
            // Sets one level less and leaves the last step to UpgradeSuccess, so the floor goes
            // through a real upgrade: for 12 it is set to 11 first.
            f.SetLevel(level - 1);
            f.UpgradeSuccess();
        }
        // Sent once after the loop, when the floors have their final levels.
        Send::SendMsg(SendType::UnlockAllView);
    }
    void Shot(const std::string& name) {
        renderer->RenderFrame(eng->ui());
        ExpectScreenMatches(*renderer, name);
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

TEST_F(FactoryScreenTest, AFreshFactoryOffersItsFirstFloor) {
    eng->RunFor(1.0);
    Shot("FactoryFresh");
}

TEST_F(FactoryScreenTest, FiveOpenFloorsMidStrike) {
    Open({3, 6, 9, 12, 15});
    eng->RunFor(30.0);
    // On to the next frame in which a worker's strike is live.
    auto striking = [] {
        for (auto& [id, v] : View().floorViewDic)
            if (v->isAttack) return true;
        return false;
    };
    // Tests before each frame, so a strike that is already live is kept and not stepped past.
    for (int i = 0; i < 600 && !striking(); ++i) eng->Frame();
    ASSERT_TRUE(striking());
    Shot("FactoryFiveFloors");
}

TEST_F(FactoryScreenTest, AFloorUnderConstructionShowsItsTimerAndSkipPrice) {
    // Nine levels open floors 1 to 9 and leave floor 10 as the next one to build.
    Open({12, 10, 9, 8, 7, 6, 5, 4, 3});
    FloorInfo& f = Floor(10);  // fifteen minutes of building in the table
    // Twice the price, so the refusal below cannot come from a lack of money.
    CurrencyMgr::Instance().SetGold(f.GetUnlockCost() * 2);
    ASSERT_FALSE(f.TryUnlock(false, false));  // the wait starts
    // Moves the clock on without playing frames; the message after it makes the game look at the
    // unlock time again.
    eng->wallClock().Advance(25.0);
    Send::SendMsg(SendType::CheckUnlockTimeChange);
    Send::SendMsg(SendType::CameraToLastLockFloor);
    eng->RunFor(1.5);
    engine::GameObject* timer = View().ItemGO()->Find("FactoryUI/TimeLock/BuildingPermitPending/TextTime");
    ASSERT_NE(timer, nullptr);
    // About 25 seconds off fifteen minutes leaves 14 minutes and some seconds; the seconds are
    // left out of the comparison.
    EXPECT_EQ(timer->GetComponent<engine::Text>()->text.substr(0, 5), "0:14:");
    Shot("FactoryConstruction");
}

TEST_F(FactoryScreenTest, AFloorAtMaximumLevelShowsOnlyItsResetButton) {
    // Level 25 is the maximum, where the reset button takes the place of the upgrade button; floor
    // 2 stays below it.
    Open({25, 7});
    eng->RunFor(0.5);
    engine::GameObject* panel = View().GetFloorViewWithID(1)->ItemGO()->Find("productLineUI");
    EXPECT_TRUE(panel->Find("btnReset")->activeInHierarchy());
    EXPECT_FALSE(panel->Find("btnUpgrade")->activeInHierarchy());
    Shot("FactoryMaxFloor");
}

}  // namespace
