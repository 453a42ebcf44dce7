/*
 * Brings a launched game to an earning first floor, puts one progression window into a known state
 * and takes a picture of it under a fixed name. The state comes from managers and bus messages,
 * the window is opened by name or through its own entry point, and game time is advanced before
 * the shot. Two tests also tap a button, so their pictures show the result of an action.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "progression/CEOMgr.h"
#include "progression/MissionMgr.h"
#include "progression/TipGift.h"
#include "progression/TipGuide.h"
#include "progression/TipGuideInfo.h"
#include "progression/TipMgr.h"
#include "support/LaunchedGame.h"
#include "ui/WindowMgr.h"
#include "ui/progression/CEOUpgradeWindow.h"
#include "ui/progression/TipGiftWindow.h"
#include "ui/progression/TipGuideWindow.h"

namespace {

// Each window over the main screen of a game under way (floor 1 earning), as a phone shows it.
class ProgressionScreens : public LaunchedGame {
protected:
    void SetUp() override {
        LaunchedGame::SetUp();
        FloorInfo* floor = FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1);
        ASSERT_TRUE(floor->TryUnlock(true, false));
        CurrencyMgr::Instance().AddCoin(5e5);
        for (int i = 0; i < 9; ++i) floor->TryUpgrade();
        Advance(0.1);
    }
    // The window gets wait seconds of game time between opening and the shot, so the picture is
    // not taken on the frame that opens it.
    void OpenAndShoot(const char* window, const char* screen, double wait = 0.4) {
        WindowMgr::Instance().OpenWindow(window);
        Advance(wait);
        Screen(screen);
    }
};

TEST_F(ProgressionScreens, Missions) {
    Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, 2.0, 0);
    // SetData takes type, target and reward: slot 2 asks for 250000 and the next line adds exactly
    // that, so its card is shown finished.
    MissionMgr::Instance().GetMissionInfo(2)->SetData(MissionType::Earn, 250000, 5);
    MissionMgr::Instance().GetMissionInfo(2)->AddValue(250000);
    OpenAndShoot("MissionWindow", "missions");
}

TEST_F(ProgressionScreens, Achievements) {
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, 101, 100);
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, 102, 40);
    OpenAndShoot("AchievementWindow", "achievements");
}

TEST_F(ProgressionScreens, AchievementClaimed) {
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, 101, 100);
    WindowMgr::Instance().OpenWindow("AchievementWindow");
    Advance(0.4);
    ASSERT_TRUE(
        Tap("Win_AchievementWindow/Root/BG/achievementBg/Scroll/achievements/achievement_1/BG/btnGet"));
    Advance(0.1);
    Screen("achievement_claimed");
}

TEST_F(ProgressionScreens, Managers) {
    CEOMgr::Instance().RandomHire(false);
    // The first hire puts entry 0 at level 1 and two upgrades bring it to 3. Upgrade(true) needs
    // no diamonds, which is why the balance can be filled afterwards.
    CEOMgr::Instance().infoList[0]->Upgrade(true);
    CEOMgr::Instance().infoList[0]->Upgrade(true);
    CEOMgr::Instance().HireCEO(*CEOMgr::Instance().infoList[3]);
    CurrencyMgr::Instance().AddDiamond(60);
    OpenAndShoot("CEOWindow", "managers");
}

TEST_F(ProgressionScreens, ManagerDetail) {
    CEOInfo* ceo = CEOMgr::Instance().infoList[1].get();
    CEOMgr::Instance().HireCEO(*ceo);
    ceo->Upgrade(true);
    WindowMgr::Instance().OpenWindow("CEOUpgradeWindow");
    CEOUpgradeWindow::Instance()->SetData(ceo);
    Advance(0.4);
    Screen("manager_detail");
}

// The loop ends because Upgrade(true) raises the level on every pass; if it could be refused below
// MAX_LV, the test would hang.
TEST_F(ProgressionScreens, ManagerAtTheTopLevel) {
    CEOInfo* ceo = CEOMgr::Instance().infoList[4].get();
    CEOMgr::Instance().HireCEO(*ceo);
    while (ceo->Lv() < CEOInfo::MAX_LV) ceo->Upgrade(true);
    WindowMgr::Instance().OpenWindow("CEOUpgradeWindow");
    CEOUpgradeWindow::Instance()->SetData(ceo);
    Advance(0.4);
    Screen("manager_max");
}

TEST_F(ProgressionScreens, Gift) {
    TipInfo* offer = TipMgr::Instance().tipGift.GetGiftTip(TipGiftType::Cash);
    ASSERT_NE(offer, nullptr);
    TipGiftWindow::Instance()->OpenWindow(offer);
    // The OK button appears two seconds after the gift opens, so a shorter wait would give a
    // picture without it.
    Advance(2.1);
    Screen("gift");
}

TEST_F(ProgressionScreens, Guide) {
    for (auto& info : TipMgr::Instance().tipGuide.infoList)
        if (auto* g = static_cast<TipGuideInfo*>(info.get());
            g->refTipGuide.TipGuideType == TipGuideType::Shop)
            TipGuideWindow::Instance()->SetData(g);
    OpenAndShoot("TipGuideWindow", "guide");
}

TEST_F(ProgressionScreens, Rating) {
    OpenAndShoot("RateWindow", "rate");
}

TEST_F(ProgressionScreens, Shop) {
    CurrencyMgr::Instance().AddDiamond(45);
    OpenAndShoot("ShopWindow", "shop");
}

TEST_F(ProgressionScreens, Wheel) {
    OpenAndShoot("SpinWindow", "wheel");
}

TEST_F(ProgressionScreens, WheelTurning) {
    Advance(2.0);
    WindowMgr::Instance().OpenWindow("SpinWindow");
    Advance(0.4);
    // The ad's outcome must be set before the tap that asks for the ad.
    NextAd("complete");
    ASSERT_TRUE(Tap("Win_SpinWindow/Root/BG/btnHire"));
    // The shot is taken in mid-turn, so a change to this wait changes the picture.
    Advance(1.2);
    Screen("wheel_turning");
}

}  // namespace
