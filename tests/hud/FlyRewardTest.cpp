/*
 * Checks the flying reward of the main window: which prize it carries, how much it pays, how it
 * moves and how it leaves. Some tests send ShowFlyReward themselves to skip the wait; others let
 * BoostMgr's pacing bring it. The proxy's fields tell where it is, and the recorded show and hide
 * messages tell when it came and went. A hide message ends one appearance and lets the next wait
 * begin.
 */
#include <gtest/gtest.h>

#include "ui/WindowMgr.h"

#include <map>
#include <set>

#include "progression/BoostMgr.h"
#include "progression/UpgradeMgr.h"
#include "support/BusRecorder.h"
#include "support/HudGame.h"

namespace {

class FlyRewardTest : public HudGame {
protected:
    void SetUp() override {
        HudGame::SetUp();
        OpenFloor(1);
        // Borrowed from the main window, which keeps ownership, so the pointer is good only while
        // that window lives.
        fly = MainWindow::Instance()->flyRewardProxy.get();
        ASSERT_NE(fly, nullptr);
    }
    static void SetFreeCashLevel(int level) {
        for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
            for (auto& info : list)
                if (info->refUpgrade.ProfitType == ProfitType::FreeCash) info->SetLv(level);
    }
    // Joins the names of the active models, so two shown at once give a string such as
    // Bonus_1Bonus_2 that matches no single expected name.
    std::string ShownModel() const {
        std::string shown;
        for (auto* m : fly->rewardModelList)
            if (m->activeSelf()) shown += m->name();
        return shown;
    }
    // The boost manager's own pacing sends it (60 s after the start or after it last left).
    void RunUntilItAppears() {
        // Stops after 7800 frames at the latest. The assertion below leaves only this helper, and
        // the calling test goes on after it has failed.
        for (int i = 0; i < 130 * 60 && !fly->ItemGO->activeSelf(); ++i) eng->Frame();
        ASSERT_TRUE(fly->ItemGO->activeSelf());
    }
    FlyRewardProxy* fly = nullptr;
};

TEST_F(FlyRewardTest, RewardTypeLeavesOutTheEffectsAlreadyRunning) {
    struct Case {
        bool autoCollect, boost;
        std::set<FlyRewardType> allowed;
    };
    const Case cases[] = {
        {false, false, {FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::AutoCollect}},
        {true, false, {FlyRewardType::Coin, FlyRewardType::Boost}},
        {false, true, {FlyRewardType::Coin, FlyRewardType::AutoCollect}},
        {true, true, {FlyRewardType::Coin}},
    };
    const std::map<FlyRewardType, std::string> model = {{FlyRewardType::AutoCollect, "Bonus_1"},
                                                        {FlyRewardType::Boost, "Bonus_2"},
                                                        {FlyRewardType::Coin, "Bonus_3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "autoCollect " << c.autoCollect << " boost " << c.boost);
        FactoryMgr::Instance().AutoCollect = c.autoCollect;
        FactoryMgr::Instance().BoostOpen = c.boost;
        std::set<FlyRewardType> seen;
        // The type is drawn anew for each message, and the set must match the allowed one exactly,
        // so 40 draws have to show every allowed type. With three equally likely types, one would
        // be missing about three times in ten million runs.
        for (int i = 0; i < 40; ++i) {
            Send::SendMsg(SendType::ShowFlyReward);
            seen.insert(fly->curRewardType);
            EXPECT_EQ(ShownModel(), model.at(fly->curRewardType));
            if (fly->curRewardType == FlyRewardType::AutoCollect) {
                EXPECT_EQ(fly->reward, 0);
            }
        }
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST_F(FlyRewardTest, CashPrizeIsFiveMinutesOfIncomeWithTheFreeCashBonus) {
    FactoryMgr::Instance().FactorysPerSecondIncome = 10;
    // With both effects running, Coin is the one type left, which removes chance from the draw.
    FactoryMgr::Instance().AutoCollect = FactoryMgr::Instance().BoostOpen = true;  // the prize is cash
    SetFreeCashLevel(5);
    ASSERT_FLOAT_EQ(UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash), 0.5f);
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_EQ(fly->curRewardType, FlyRewardType::Coin);
    // Five minutes are 300 s: 10 per second gives 3000, and the 0.5 bonus makes it 3000 * 1.5 =
    // 4500.
    EXPECT_DOUBLE_EQ(fly->reward, 4500.0);
}

TEST_F(FlyRewardTest, EntersSweepsLeavesAfterThirtySecondsAndComesBackAMinuteLater) {
    BusRecorder bus;
    bus.Listen({SendType::ShowFlyReward, SendType::HideFlyReward});
    RunUntilItAppears();
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    EXPECT_NEAR(fly->position().x, fly->spawnPos.x, 0.05f);  // enters from the right
    // Copied now because repePos is given a new target for each sweep.
    glm::vec3 entry = fly->repePos;
    // The entry takes 2 s; stopping 0.02 s short of that reads the position before the first sweep
    // begins.
    eng->RunFor(1.98);
    EXPECT_NEAR(fly->position().x, entry.x, 0.05f);
    EXPECT_NEAR(fly->position().y, entry.y, 0.05f);
    // Each sweep ends on the other side (dir flips) at another height, 4 s later; 7 s apart.
    for (int sweep = 0; sweep < 3; ++sweep) {
        // Measured from the appearance, the checks fall at 2 + 4 = 6 s, then 13 s and 20 s, each
        // at the end of a sweep. The direction there is -1, 1, -1.
        eng->RunFor(sweep == 0 ? 0.02 + 4.0 : 7.0);
        SCOPED_TRACE(sweep);
        EXPECT_EQ(fly->dir, sweep % 2 == 0 ? -1 : 1);
        EXPECT_NEAR(fly->position().x, fly->repePos.x * static_cast<float>(fly->dir), 0.05f);
        EXPECT_NEAR(fly->position().y, fly->repePos.y, 0.05f);
    }
    // Brings the clock from 20 s to 29.8 s, just before the leave; the next 0.3 s crosses the 30 s
    // mark.
    eng->RunFor(30.0 - 20.0 - 0.2);
    EXPECT_FALSE(fly->isRecycle);
    eng->RunFor(0.3);
    EXPECT_TRUE(fly->isRecycle);
    // Leaving has begun but is not announced yet: the hide message comes when the flight out ends
    // about 2 s later, together with the object being switched off.
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 0);
    eng->RunFor(2.1);
    EXPECT_FALSE(fly->ItemGO->activeSelf());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
    // The pacing starts again: the next one comes 60 s later.
    eng->RunFor(BoostMgr::MAX_SHOW_FLY_TIME - 1.0);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    eng->RunFor(1.2);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 2);
    EXPECT_TRUE(fly->ItemGO->activeSelf());
}

TEST_F(FlyRewardTest, TapHidesItAndOffersThePrize) {
    BusRecorder bus;
    bus.Listen({SendType::HideFlyReward});
    RunUntilItAppears();
    // At 3 s the reward is in its first sweep, so it is tapped while moving.
    eng->RunFor(3.0);
    Click("Root/FlyReward/Button");
    EXPECT_FALSE(fly->ItemGO->activeSelf());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    // Runs past the point, about 32 s after the appearance, where an untapped reward would have
    // left, and ends before the pacing could bring another.
    eng->RunFor(35.0);
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);  // no late second leave
}

TEST_F(FlyRewardTest, WithoutIncomeItStaysAwayAndThePacingRestarts) {
    FactoryMgr::Instance().FactorysPerSecondIncome = 0;
    BusRecorder bus;
    bus.Listen({SendType::HideFlyReward});
    eng->RunFor(BoostMgr::MAX_SHOW_FLY_TIME + 1.0);
    EXPECT_FALSE(fly->ItemGO->activeSelf());
    // The reward never showed, yet a hide message is sent. It clears IsShowFly, so the pacing does
    // not wait for a reward that is not there.
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly);
}

}  // namespace
