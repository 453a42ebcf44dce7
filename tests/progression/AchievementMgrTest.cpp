/*
 * Exercises achievement progress, claiming, saving and skipping against six hand-made reference
 * rows. Progress reports travel as messages to the manager, which reads the current world through
 * a hook and answers with messages that a recorder counts. A restart is simulated by resetting the
 * singletons, filling the rows again and calling Init, while values in LocalSave survive. Rows,
 * hook and listeners must therefore be in place before each Init.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "progression/AchievementMgr.h"
#include "refdata/RefAchievement.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

// Holds the manager's surroundings: the reference rows, the current world id and the message
// recorder.
class AchievementMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Fill();
        mgr().Init();
    }
    void Fill() {
        // Index, world, product (0 = any), condition, difficulty, profit.
        Put(1, 100, 0, 5, 1.5f, 2.0f);
        Put(2, 100, 3, 2, 1.0f, 3.0f);
        Put(3, 101, 0, 1, 1.0f, 0.5f);
        Put(4, 102, 0, 1, 1.0f, 0.5f);
        Put(5, 103, 0, 1, 1.0f, 0.5f);
        Put(6, 104, 0, 1, 1.0f, 0.5f);
        // The hook reads the member at every call, so a test switches worlds by assigning to
        // world. It captures the fixture and has to be installed again after
        // singletons::ResetAll().
        EconomyHooks::Instance().curWorldID = [this] { return world; };
        // Counts start from zero and the listeners are attached before Init runs, which lets a
        // test show that loading announces nothing.
        bus.Clear();
        bus.Listen<SendType::AchievementCanComplete>();
        bus.Listen<SendType::AchievementProfitChange>();
    }
    static void Put(int index, int worldID, int product, int condition, float difficulty, float profit) {
        RefAchievement row;
        row.Index = index;
        row.WorldID = worldID;
        row.AchievementType = AchievementType::Product;
        row.ProductID = product;
        row.Condition = condition;
        row.Difficulty = difficulty;
        row.Profit = profit;
        RefAchievement::cacheMap.Put(index, row);
    }
    static void Report(int product, int value) {
        Send::SendMsg(SendType::AddAchievement, AchievementType::Product, product, value);
    }
    AchievementData& Data(int index) {
        // Searches every world's list, since an index says nothing about its world. The reference
        // points into the manager's own data, so fetch it again after a reset; an unknown index
        // throws and fails the test.
        for (auto& [id, info] : mgr().infoDic)
            for (auto& data : info->dataList)
                if (data->refAchievement.Index == index) return *data;
        throw std::out_of_range("no achievement");
    }
    static std::vector<int> Indices(const std::vector<AchievementData*>& list) {
        std::vector<int> out;
        for (auto* d : list) out.push_back(d->refAchievement.Index);
        return out;
    }
    AchievementMgr& mgr() { return AchievementMgr::Instance(); }
    int world = 100;
    BusRecorder bus;
};

TEST_F(AchievementMgrTest, ProgressOfTheCurrentWorldUpToTheGoal) {
    EXPECT_EQ(Data(1).GetCondition(), 7);      // 1.5 × 5 truncated
    for (int i = 0; i < 6; ++i) Report(1, 1);  // any product counts for row 1, not for row 2
    EXPECT_EQ(Data(1).CurValue(), 6);
    EXPECT_EQ(Data(2).CurValue(), 0);
    EXPECT_EQ(bus.Count(SendType::AchievementCanComplete), 0);
    Report(3, 2);  // reaches both goals at once; the last report may pass the goal
    // Row 1 stood at 6 of 7 and takes the whole report of 2, giving 8: live progress is not
    // clipped to the goal. Row 2 goes from 0 to 2, exactly its goal.
    EXPECT_EQ(Data(1).CurValue(), 8);
    EXPECT_EQ(Data(2).CurValue(), 2);
    EXPECT_EQ(bus.Count(SendType::AchievementCanComplete), 2);
    Report(3, 5);  // frozen at the goal, no new announcement
    EXPECT_EQ(Data(1).CurValue(), 8);
    EXPECT_EQ(bus.Count(SendType::AchievementCanComplete), 2);
    EXPECT_EQ(Data(3).CurValue(), 0);  // another world's achievements never move
    EXPECT_EQ(mgr().GetCanCompleteCount(), 2);
    world = 105;  // no achievements there: reports are ignored
    Report(1, 1);
    EXPECT_EQ(mgr().GetCanCompleteCount(), 0);
}

TEST_F(AchievementMgrTest, ClaimsRaiseTheWorldProfit) {
    EXPECT_EQ(mgr().GetProfit(100), 0.0f);
    EXPECT_EQ(mgr().GetProfit(999), 0.0f);
    Data(1).Complete();  // goal not reached
    EXPECT_EQ(Data(1).State(), AchievementState::Doing);
    // One report of 7 meets both goals, 7 for row 1 and 2 for row 2, so the claims that follow
    // differ only in their profit: 2.0, then 2.0 + 3.0 = 5.0.
    Report(3, 7);
    Data(1).Complete();
    EXPECT_EQ(Data(1).State(), AchievementState::Complete);
    EXPECT_EQ(LocalSave::GetInt("AchievementState_1", 0), 3);
    EXPECT_EQ(mgr().GetProfit(100), 2.0f);
    Data(2).Complete();
    EXPECT_EQ(mgr().GetProfit(100), 5.0f);
    EXPECT_EQ(bus.Count(SendType::AchievementProfitChange), 2);
    Data(2).Complete();  // claimed once only
    EXPECT_EQ(bus.Count(SendType::AchievementProfitChange), 2);
    EXPECT_EQ(mgr().GetCanCompleteCount(), 0);
}

TEST_F(AchievementMgrTest, ProgressIsStoredOnSaveStatesAtOnce) {
    Report(3, 2);
    Data(2).Complete();
    // The default of -1 shows that the key has not been written: the claim stored row 2's state
    // but no progress for row 1.
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_1", -1), -1);
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_1", -1), 2);
    // Row 1 reaches 5 in memory while 2 stays in the save, so 2 is what the restart brings back.
    Report(1, 3);  // after the save: lost on a restart without one
    singletons::ResetAll();
    Fill();
    mgr().Init();
    EXPECT_EQ(Data(1).CurValue(), 2);
    EXPECT_EQ(Data(2).State(), AchievementState::Complete);
    // The world's profit is rebuilt from the stored claim of row 2, whose profit is 3.0.
    EXPECT_EQ(mgr().GetProfit(100), 3.0f);
    EXPECT_EQ(bus.Count(SendType::AchievementProfitChange), 0);  // start-up is silent
}

TEST_F(AchievementMgrTest, TheWindowListsTheCurrentWorldAndLaterOnesBelow103) {
    EXPECT_EQ(Indices(mgr().GetDataList()), (std::vector<int>{1, 2, 3, 4}));
    world = 101;
    EXPECT_EQ(Indices(mgr().GetDataList()), (std::vector<int>{3, 4}));
    world = 103;
    // World 103 is itself listed when current, although it is left out when seen from world 100;
    // row 6 of world 104 stays out.
    EXPECT_EQ(Indices(mgr().GetDataList()), (std::vector<int>{5}));
}

TEST_F(AchievementMgrTest, SkipClosesEarlierWorldsOnly) {
    Report(3, 7);
    Data(2).Complete();
    mgr().Skip(101);
    // Row 1 had reached its goal but was never claimed, so it is closed and can no longer be
    // completed. The claimed row 2 keeps its state.
    EXPECT_EQ(Data(1).State(), AchievementState::Skip);
    EXPECT_EQ(Data(2).State(), AchievementState::Complete);
    EXPECT_EQ(Data(3).State(), AchievementState::Doing);
    EXPECT_EQ(LocalSave::GetInt("AchievementState_1", 0), 2);
    EXPECT_FALSE(Data(1).CanComplete());
    Send::SendMsg(SendType::WorldChange, 11);  // the new world's first factory: below every world id
    EXPECT_EQ(Data(3).State(), AchievementState::Doing);
}

TEST_F(AchievementMgrTest, AnUnknownStoredStateReadsAsDoing) {
    // The key is written before the reset because stored states are read when the manager starts
    // again.
    LocalSave::SetInt("AchievementState_3", 9);
    singletons::ResetAll();
    Fill();
    mgr().Init();
    EXPECT_EQ(Data(3).State(), AchievementState::Doing);
    EXPECT_TRUE(log.Contains("AchievementState_3 unknown: 9"));
}

}  // namespace

// Stored progress outside 0..goal: INT32_MIN showed as -2,147,481,064 of the goal and could never
// be met; now it reads as 0, and progress past the goal as the goal.
TEST_F(AchievementMgrTest, StoredProgressIsBoundedToZeroAndTheGoal) {
    struct Case {
        int stored;
        int want;
    } cases[] = {
        {std::numeric_limits<int>::min(), 0}, {-1, 0}, {3, 3}, {7, 7}, {std::numeric_limits<int>::max(), 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LocalSave::SetInt("AchievementCurValue_1", c.stored);  // goal 1.5 x 5 = 7
        // Every case needs a fresh manager, as the bound is applied to what is loaded. The save
        // outlives the reset and carries the case's value into Init.
        singletons::ResetAll();
        Fill();
        mgr().Init();
        EXPECT_EQ(Data(1).CurValue(), c.want);
        // A value clipped down to 7 still counts as reaching the goal, so the largest int can be
        // claimed while 3 cannot.
        EXPECT_EQ(Data(1).CanComplete(), c.want >= 7);
    }
}
