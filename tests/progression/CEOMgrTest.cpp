/*
 * Checks the hiring, pricing and levelling of managers against three hand-made manager rows and
 * three skill rows. Hires and upgrades take diamonds from CurrencyMgr, keep levels and the hire
 * count in LocalSave, and announce themselves as CEOUpgrade, so the tests look at all three
 * places. Each test calls ceos().Init() itself, after the rows are in place and after any levels
 * it wants to find already stored.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "progression/CEOMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

class CEOMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Fill();
    }
    // Kept apart from SetUp because a test that resets the singletons has to put the rows, the
    // listeners and the currency back before it calls Init again.
    void Fill() {
        PutCEO(1, "Ann", "1", 10, 10, 0);
        // Skill 99 is deliberately absent from the skill rows, and the space after the comma must
        // not stop the list from being read.
        PutCEO(2, "Bob", "2, 99", 30, 20, 0);
        PutCEO(3, "Cid", "3", 60, 5, 4);
        PutSkill(1, CEOSkillType::Profits, 0.1f);
        PutSkill(2, CEOSkillType::Profits, 0.05f);
        PutSkill(3, CEOSkillType::AwayTime, 2.0f);
        bus.Clear();
        bus.Listen<SendType::CEOUpgrade>();
        bus.Listen<SendType::DiamondChange>();
        CurrencyMgr::Instance().Init();
    }
    // The skills argument is the raw table cell, a comma-separated list of skill ids that the
    // manager parses itself, so a test can pass a malformed one.
    static void PutCEO(int index, const char* name, const char* skills, int probability, int cost,
                       int building) {
        RefCEO row;
        row.Index = index;
        row.Name = name;
        row.Skills = skills;
        row.Probability = probability;
        row.Cost = cost;
        row.BuildingID = building;
        RefCEO::cacheMap.Put(index, row);
    }
    static void PutSkill(int index, CEOSkillType type, float add) {
        RefCEOSkill row;
        row.Index = index;
        row.CEOSkillType = type;
        row.Add = add;
        RefCEOSkill::cacheMap.Put(index, row);
    }
    // Fetched anew on each call, so the same helper reaches the new instance after
    // singletons::ResetAll.
    CEOMgr& ceos() { return CEOMgr::Instance(); }
    CurrencyMgr& currency() { return CurrencyMgr::Instance(); }
    BusRecorder bus;
};

TEST_F(CEOMgrTest, TheFirstHireIsFreeAndGivesTheFirstManager) {
    ceos().Init();
    EXPECT_EQ(ceos().GetHireCost(0), 0);
    EXPECT_TRUE(ceos().CanHire(0));
    ceos().RandomHire(false);
    EXPECT_EQ(ceos().GetInfo(1)->Lv(), 1);
    EXPECT_EQ(ceos().HireCount(), 1);
    EXPECT_EQ(LocalSave::GetInt("HireCEOCount", 0), 1);
    EXPECT_EQ(LocalSave::GetInt("CEOLv_1", 0), 1);
    EXPECT_EQ(currency().Diamond(), 0);
    EXPECT_EQ(bus.Count(SendType::CEOUpgrade), 1);
    // Skill 1 adds 0.1 per level and Ann is at level 1; the two managers not hired add nothing.
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::Profits), 0.1f);
}

TEST_F(CEOMgrTest, PaidHiresCostTwentyPerEarlierHire) {
    ceos().Init();
    // Three hires cost 0 + 20 + 40 = 60, so 100 diamonds end at 40.
    currency().SetDiamond(100);
    ceos().RandomHire(false);  // 0
    ceos().RandomHire(false);  // 20
    EXPECT_EQ(currency().Diamond(), 80);
    EXPECT_EQ(ceos().GetHireCost(0), 40);
    EXPECT_EQ(ceos().GetHireCost(4), 80);  // a building's own price
    ceos().RandomHire(false);              // 40
    EXPECT_EQ(currency().Diamond(), 40);
    EXPECT_FALSE(ceos().HasCEOLock());
    ceos().RandomHire(false);  // nobody left: nothing is paid
    EXPECT_EQ(currency().Diamond(), 40);
    EXPECT_EQ(ceos().HireCount(), 3);
}

TEST_F(CEOMgrTest, AFreeHireLeavesTheCountAndTooFewDiamondsHireNobody) {
    ceos().Init();
    ceos().RandomHire(true);
    EXPECT_EQ(ceos().HireCount(), 0);
    EXPECT_EQ(bus.Count(SendType::CEOUpgrade), 1);
    // Written to the store before the reset, so the new manager starts from two earlier hires and
    // asks 2 * 20 = 40.
    LocalSave::SetInt("HireCEOCount", 2);
    singletons::ResetAll();
    Fill();
    ceos().Init();
    ceos().RandomHire(false);  // costs 40, has 0
    EXPECT_EQ(ceos().HireCount(), 2);
    // Fill cleared the recorder, so the message of the free hire above is not counted here.
    EXPECT_EQ(bus.Count(SendType::CEOUpgrade), 0);
}

TEST_F(CEOMgrTest, APaidFirstHireNeverLevelsAManagerAlreadyOwned) {
    ceos().Init();
    ceos().HireCEO(*ceos().GetInfo(1));  // building 0 at hire count 0: free
    // There are still 0 diamonds, so this succeeds only at price 0: hiring a chosen manager did
    // not raise the hire count.
    ceos().RandomHire(false);
    EXPECT_EQ(ceos().GetInfo(1)->Lv(), 1);
    // Either of the two others may be drawn, so only the sum of their levels is fixed.
    EXPECT_EQ(ceos().GetInfo(2)->Lv() + ceos().GetInfo(3)->Lv(), 1);
}

TEST_F(CEOMgrTest, LevelPricesAndUpgrades) {
    ceos().Init();
    CEOInfo& ann = *ceos().GetInfo(1);
    struct Case {
        int lv;
        double cost;
    };
    // From a base cost of 10, each level above the first adds 2.
    for (auto c : {Case{1, 10}, Case{2, 12}, Case{3, 14}, Case{4, 16}}) {
        ann.SetLv(c.lv);
        EXPECT_EQ(ann.GetCost(), c.cost) << c.lv;
    }
    ann.SetLv(1);
    ann.Upgrade(false);  // 10 diamonds, has 0
    EXPECT_EQ(ann.Lv(), 1);
    // Setting a level directly sends no CEOUpgrade either, so the count is 0 after the five SetLv
    // calls and the refused upgrade.
    EXPECT_EQ(bus.Count(SendType::CEOUpgrade), 0);
    currency().SetDiamond(25);
    ann.Upgrade(false);
    EXPECT_EQ(ann.Lv(), 2);
    EXPECT_EQ(currency().Diamond(), 15);
    EXPECT_FALSE(ann.IsMax());
    ann.SetLv(5);
    EXPECT_TRUE(ann.IsMax());
}

TEST_F(CEOMgrTest, AdditionsSumOverHiredManagersByLevel) {
    LocalSave::SetInt("CEOLv_1", 3);
    LocalSave::SetInt("CEOLv_2", 2);
    ceos().Init();
    // Ann gives 3 * 0.1 and Bob 2 * 0.05, together 0.4.
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::Profits), 0.4f);
    EXPECT_EQ(ceos().GetTypeAddition(CEOSkillType::AwayTime), 0.0f);  // its manager is not hired
    EXPECT_EQ(ceos().GetTypeAddition(CEOSkillType::FloorTime), 0.0f);
    EXPECT_EQ(ceos().GetInfo(2)->skillList.size(), 1u);  // skill 99 has no row
    // A free upgrade from level 0 is a hire: Cid reaches level 1 and his AwayTime skill starts to
    // count.
    ceos().GetInfo(3)->Upgrade(true);
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::AwayTime), 2.0f);
    EXPECT_TRUE(ceos().CanUnlockOrUpgrade() == (currency().Diamond() >= 14));
}

TEST_F(CEOMgrTest, ABrokenSkillCellCostsOnlyThatSkill) {
    PutCEO(4, "Dee", "1,x,3", 1, 1, 0);
    LocalSave::SetInt("CEOLv_4", 1);
    ceos().Init();
    EXPECT_EQ(ceos().GetInfo(4)->skillList.size(), 2u);
    EXPECT_TRUE(log.Contains("Skills not a number: x"));
    // Skill 3, listed after the broken entry, still works. It comes from Dee alone, as Cid is not
    // hired.
    EXPECT_FLOAT_EQ(ceos().GetTypeAddition(CEOSkillType::AwayTime), 2.0f);
}

}  // namespace
