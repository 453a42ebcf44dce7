/*
 * Compares progression values read through the hooks with the same values read straight from the
 * managers, first with no manager in existence and then with a started economy. Both readers fill
 * a Reading in the same field order, and ExpectSame checks it field by field. The managers are
 * shared singletons, so the order of the reads matters.
 */
#include <gtest/gtest.h>

#include "economy/ProgressionHooks.h"
#include "support/EconomyFixture.h"

namespace {

class ProgressionHooksTest : public EconomyFixture {};

// What the factories read of progression, once straight from the managers and once through the hooks.
struct Reading {
    float ceo, research, achievement, boostMul;
    double offline;
};

Reading ThroughHooks() {
    auto& h = ProgressionHooks::Instance();
    return {h.CEOAddition(CEOSkillType::AwayTime), h.UpgradeProfit(ProfitType::BoostTime),
            h.AchievementProfit(100), h.BoostTotalMul(), h.CountBoostReward(10, 1000)};
}

Reading FromManagers() {
    return {CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime),
            UpgradeMgr::Instance().GetProfit(ProfitType::BoostTime),
            AchievementMgr::Instance().GetProfit(100), BoostMgr::Instance().GetTotalMul(),
            BoostMgr::Instance().CountBoostReward(10, 1000)};
}

void ExpectSame(const Reading& a, const Reading& b) {
    EXPECT_EQ(a.ceo, b.ceo);
    EXPECT_EQ(a.research, b.research);
    EXPECT_EQ(a.achievement, b.achievement);
    EXPECT_EQ(a.boostMul, b.boostMul);
    EXPECT_EQ(a.offline, b.offline);
}

TEST_F(ProgressionHooksTest, WithoutTheManagersTheHooksAnswerAsManagersNotYetStarted) {
    ASSERT_FALSE(CEOMgr::HasInstance() || UpgradeMgr::HasInstance() || AchievementMgr::HasInstance() ||
                 BoostMgr::HasInstance());
    // This read has to come before FromManagers, whose Instance() calls bring the managers into
    // being; after that, nothing here could show how the hooks answer without them.
    Reading before = ThroughHooks();
    EXPECT_EQ(before.boostMul, 1.0f);
    EXPECT_EQ(before.offline, 10000.0);
    ExpectSame(before, FromManagers());
    // A game dropped with its managers leaves no hook behind pointing at them.
    CEOMgr::Instance().additionDic[CEOSkillType::AwayTime] = 3;
    // A value unlike the default of 1, so a hook still tied to the dropped manager would show up
    // in the last comparison.
    BoostMgr::Instance().TotalMul = 7;
    singletons::ResetAll();
    ExpectSame(ThroughHooks(), before);
}

TEST_F(ProgressionHooksTest, StartedManagersAnswerThroughTheHooks) {
    AddDefaultTables();
    AddResearch(1, ProfitType::BoostTime, 1.5f);
    StartEconomy();
    CEOMgr::Instance().additionDic[CEOSkillType::AwayTime] = 10;
    // Research gives 1.5 per level, so level 2 yields the 3.0 expected below.
    UpgradeMgr::Instance().upgradeDic[UpgradeType::Common][0]->SetLv(2);
    AchievementMgr::Instance().infoDic.insert({100, std::make_unique<AchievementInfo>(100)});
    AchievementMgr::Instance().infoDic[100]->TotalProfit = 0.25f;
    BoostMgr::Instance().AddTime(BoostType::Boost_x5, 100);
    Send::SendMsg(SendType::SaveGame);  // stamps the boost's leave time for the offline reward
    Reading now = ThroughHooks();
    EXPECT_EQ(now.ceo, 10.0f);
    EXPECT_EQ(now.research, 3.0f);
    EXPECT_EQ(now.achievement, 0.25f);
    EXPECT_EQ(now.boostMul, 5.0f);
    // The boost covers 100 of the 1000 seconds away: 5 * 10 * 100 = 5000, plus 10 * 900 = 9000 at
    // the plain rate.
    EXPECT_EQ(now.offline, 5.0 * 10 * 100 + 10 * 900);
    ExpectSame(now, FromManagers());
}

}  // namespace
