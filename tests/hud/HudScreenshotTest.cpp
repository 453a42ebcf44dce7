/*
 * Puts the running HUD into chosen states and compares what the renderer draws with the screen
 * named in each test. A test opens floor 1, sends messages or calls the managers, runs the clock
 * and captures last, so the run length is part of what the picture shows.
 */
#include <gtest/gtest.h>

#include "framework/Send.h"
#include "platform/render/Renderer.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/TipMgr.h"
#include "support/HudGame.h"
#include "support/ScreenCompare.h"

namespace {

// The HUD as a player sees it at 540 x 960 (software drawing; the factory views draw the scene
// behind it on their own branch, so the background here is the bare clear colour).
class HudScreenshotTest : public HudGame {
protected:
    void SetUp() override {
        // The base fixture is set up first; a null renderer then stops the test before Expect
        // dereferences it.
        HudGame::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
    }
    void Expect(const std::string& name) { ExpectScreen(*renderer, eng->ui(), name); }
    static void HireManagers(int n) {
        for (auto& ceo : CEOMgr::Instance().infoList)
            if (n-- > 0) ceo->Upgrade(true);
    }
    static void OfferTips(int gifts, int guides) {
        auto& tips = TipMgr::Instance();
        // Gifts go out before guides, each count capped by its list.
        for (int i = 0; i < gifts && i < static_cast<int>(tips.tipGift.infoList.size()); ++i)
            Send::SendMsg(SendType::ShowTip, tips.tipGift.infoList[static_cast<std::size_t>(i)].get());
        for (int i = 0; i < guides && i < static_cast<int>(tips.tipGuide.infoList.size()); ++i)
            Send::SendMsg(SendType::ShowTip, tips.tipGuide.infoList[static_cast<std::size_t>(i)].get());
    }
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(HudScreenshotTest, FreshGameAtTheFirstIncome) {
    OpenFloor(1);
    eng->RunFor(0.5);
    Expect("hud_fresh");
}

TEST_F(HudScreenshotTest, TwoTimersTwoManagersThreeTips) {
    OpenFloor(1);
    Send::SendMsg(SendType::OpenAutoCollect);
    Send::SendMsg(SendType::OpenBoost);
    HireManagers(2);
    OfferTips(2, 1);
    eng->RunFor(1.5);
    Expect("hud_busy");
}

TEST_F(HudScreenshotTest, BoostBadgeAndTheFlyingReward) {
    OpenFloor(1);
    BoostMgr::Instance().AddBoost(1, true, false);
    Send::SendMsg(SendType::ShowFlyReward);
    eng->RunFor(2.5);
    Expect("hud_boost");
}

}  // namespace
