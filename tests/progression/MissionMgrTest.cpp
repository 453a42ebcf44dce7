/*
 * Checks the mission slots: what fills them, how reports move their progress, what completing pays
 * and what a restart restores. Post sends a report over the message bus, the missions update their
 * counters and slots from it and write them to LocalSave, and the tests read both the slot and the
 * stored text. Reload drops the singletons, lets Fill put back the rows, income hook and recorder,
 * then runs Init, which reads the store. SetUp stops short of Init, so a test sets its rows,
 * income and stored values first and calls Reload before it touches a slot.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "progression/MissionMgr.h"
#include "refdata/RefMission.h"
#include "support/BusRecorder.h"
#include "support/EconomyFixture.h"
#include "support/GameFixture.h"

namespace {

struct Report {
    MissionType type;
    double value;
    int id;
};

RefMission Row(int id, MissionType type, int factor, int condition, int reward = 10,
               MissionMethod method = MissionMethod::Global) {
    RefMission row;
    row.MissionId = id;
    row.MissionType = type;
    row.MissionMethod = method;
    row.FactorId = factor;
    row.Condition = condition;
    row.Desc = "Open floor {0}";
    row.RewardType = RewardType::Diamond;
    row.RewardValue = reward;
    return row;
}

class MissionMgrTest : public GameFixture {
protected:
    // No tables in these assets: the rows are the test's own.
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/bare";
        Start(o);
        Fill();
    }
    // Runs again after a reset, because the hook and the currency belong to singletons that have
    // just been replaced. The recorder listens before Boot, so messages sent while the missions
    // load are counted too.
    void Fill() {
        for (const auto& row : rows) RefMission::cacheMap.Put(row.MissionId, row);
        EconomyHooks::Instance().totalPerSecondIncome = [this] { return income; };
        CurrencyMgr::Instance().Init();
        bus.Clear();
        bus.Listen<SendType::MissionValueChange>();
        bus.Listen<SendType::MissionTip>();
        bus.Listen<SendType::MissionComplete>();
    }
    void Boot() { mgr().Init(); }
    // A restart: fresh managers over the same store.
    void Reload() {
        singletons::ResetAll();
        Fill();
        Boot();
    }
    static void Post(Report r) { Send::SendMsg(SendType::MissionValueAdd, r.type, r.value, r.id); }
    static MissionMgr& mgr() { return MissionMgr::Instance(); }
    static MissionInfo& Slot(int i) { return *MissionMgr::Instance().GetMissionInfo(i); }
    static std::vector<int> DataIDs() {
        std::vector<int> ids;
        for (const auto& info : MissionMgr::Instance().CurMissionList) ids.push_back(info->DataID());
        return ids;
    }
    static std::vector<MissionType> Types() {
        std::vector<MissionType> types;
        for (const auto& info : MissionMgr::Instance().CurMissionList) types.push_back(info->MissionType());
        return types;
    }

    std::vector<RefMission> rows;
    double income = 0;
    BusRecorder bus;
};

// Each case: a table row in slot 0 (or, without one, a generated mission of the kind), the reports,
// then the slot's progress and the stored value it comes from.
struct CountCase {
    const char* name;
    bool tableRow;
    RefMission row;  // for a generated slot only its type is used
    std::vector<Report> reports;
    double cur;
    // Table kinds count under a key of their own, with the factory id added for ReachFloor;
    // generated missions count under their slot's MissionCur key.
    const char* key;
    const char* stored;
};

TEST_F(MissionMgrTest, EachKindCountsItsOwnReports) {
    using enum MissionType;
    // Counting differs by kind. UnlockFactory adds 1 per report, so the values 5 and 7 give 2.
    // Floors keep the maximum, so 4 then 2 stays 4. Time, earnings and spending add up with
    // rounding: spending 10.5 becomes 10, then 11.5 becomes 12. A report of another kind or
    // factory must leave the counter alone.
    const std::vector<CountCase> cases = {
        {"factories count reports, not their values",
         true,
         Row(1, UnlockFactory, 0, 5),
         {{UnlockFactory, 5.0, 5}, {UnlockFactory, 7.0, 7}, {ReachFloorAny, 9.0, 0}},
         2,
         "UnlockFactory",
         "2"},
        {"a factory's highest floor, Single",
         true,
         Row(1, ReachFloor, 2, 10, 10, MissionMethod::Single),
         {{ReachFloor, 4.0, 2}, {ReachFloor, 2.0, 2}, {ReachFloor, 9.0, 1}},
         4,
         "ReachFloor_2",
         "4"},
        {"a factory's highest floor, Global",
         true,
         Row(1, ReachFloor, 2, 10, 10, MissionMethod::Global),
         {{ReachFloor, 4.0, 2}, {ReachFloor, 2.0, 2}, {ReachFloor, 9.0, 1}},
         4,
         "ReachFloor_2",
         "4"},
        {"another factory has its own counter",
         true,
         Row(1, ReachFloor, 1, 10),
         {{ReachFloor, 4.0, 2}, {ReachFloor, 9.0, 1}},
         9,
         "ReachFloor_1",
         "9"},
        {"the highest floor anywhere, Global",
         true,
         Row(1, ReachFloorAny, 0, 30),
         {{ReachFloorAny, 12.0, 0}, {ReachFloorAny, 5.0, 0}},
         12,
         "ReachFloorAny",
         "12"},
        {"the highest floor anywhere, Single",
         true,
         Row(1, ReachFloorAny, 0, 30, 10, MissionMethod::Single),
         {{ReachFloorAny, 12.0, 0}, {ReachFloorAny, 5.0, 0}},
         12,
         "ReachFloorAny",
         "12"},
        {"play minutes",
         false,
         Row(0, PlayTime, 0, 0),
         {{PlayTime, 1.0, 0}, {PlayTime, 1.0, 0}, {Earn, 1.0, 0}},
         2,
         "MissionCur_0",
         "2"},
        // Rounded after each addition, halves to even: 2.4, 2.4, 2.5, 3.5.
        {"earnings round as they add",
         false,
         Row(0, Earn, 0, 0),
         {{Earn, 2.4, 0}, {Earn, 0.4, 0}, {Earn, 0.5, 0}, {Earn, 1.5, 0}},
         4,
         "MissionCur_0",
         "4"},
        {"spending",
         false,
         Row(0, Spend, 0, 0),
         {{Spend, 10.5, 0}, {Spend, 1.5, 0}, {Earn, 50, 0}},
         12,
         "MissionCur_0",
         "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows.clear();
        if (c.tableRow) rows.push_back(c.row);
        income = 1;
        Reload();
        // A target of 1000 lies far above the reports, so no generated case completes on the way.
        if (!c.tableRow) Slot(0).SetData(c.row.MissionType, 1000, 3);
        ASSERT_EQ(Slot(0).MissionType(), c.row.MissionType);
        bus.Clear();
        for (const auto& r : c.reports) Post(r);
        EXPECT_EQ(Slot(0).CurValue(), c.cur);
        EXPECT_EQ(LocalSave::GetString(c.key, "?"), c.stored);
        // One message goes out per report, even when it does not move slot 0: in the first case
        // three reports count to 2 but send three changes.
        EXPECT_EQ(bus.Count(SendType::MissionValueChange), static_cast<int>(c.reports.size()));
        // Counters outlive Reload; without this the 4 left in ReachFloor_2 would already be there
        // for the next case.
        LocalSave::DeleteAll();
    }
}

TEST_F(MissionMgrTest, CompletingPaysOnceAndTheNextRowStartsFromTheSharedCounter) {
    // Both rows watch the same factory, so they share the counter ReachFloor_1; row 2 waits
    // because its kind is already on screen.
    rows = {Row(1, MissionType::ReachFloor, 1, 3, 10), Row(2, MissionType::ReachFloor, 1, 6, 15)};
    Reload();
    ASSERT_EQ(DataIDs(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Types()[1], MissionType::PlayTime);  // no income: nothing else can be generated
    EXPECT_EQ(Types()[2], MissionType::Null);

    Slot(0).CompleteMission();  // not reached: nothing happens
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);

    Post({MissionType::ReachFloor, 5.0, 1});
    // The first report takes the count from 0 to 1; this one leaves it at 1 and sends no tip.
    Post({MissionType::ReachFloor, 5.0, 1});
    EXPECT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(mgr().CompleteCount, 1);
    EXPECT_EQ(bus.Count(SendType::MissionTip), 1);  // only when the count moves

    Slot(0).CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 10);
    EXPECT_EQ(mgr().GetMissionData(1)->MissionState(), MissionState::Complete);
    // 2 is stored for a finished row and 1 for the one now in a slot.
    EXPECT_EQ(LocalSave::GetInt("MissionState_1", -1), 2);
    EXPECT_EQ(LocalSave::GetInt("MissionState_2", -1), 1);
    ASSERT_NE(bus.Last(SendType::MissionComplete), nullptr);
    // The message carries the slot index, 0, not the row id, which is 1.
    EXPECT_EQ(Arg<int>(bus.Last(SendType::MissionComplete)->payload, 0), 0);
    // Row 2 shows the floors opened before it was assigned.
    EXPECT_EQ(Slot(0).DataID(), 2);
    EXPECT_EQ(Slot(0).CurValue(), 5);
    EXPECT_EQ(Slot(0).TargetValue(), 6);
    EXPECT_EQ(Slot(0).Reward(), 15);
    // Progress 5 is short of the new target 6, so nothing is ready any more: the count falls from
    // 1 to 0, and that is the second tip.
    EXPECT_EQ(mgr().CompleteCount, 0);
    EXPECT_EQ(bus.Count(SendType::MissionTip), 2);

    Slot(0).CompleteMission();  // a repeated tap meets the new mission
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 10);
    EXPECT_EQ(bus.Count(SendType::MissionComplete), 1);

    // A generated mission pays its own reward and is replaced.
    Post({MissionType::PlayTime, 1.0, 0});
    // Target 1 and reward 4 make the next minute enough to finish, and 10 + 4 = 14 diamonds.
    // Without income the replacement can only be PlayTime again, starting from 0.
    Slot(1).SetData(MissionType::PlayTime, 1, 4);
    Post({MissionType::PlayTime, 1.0, 0});
    Slot(1).CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 14);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(1).CurValue(), 0);
    EXPECT_EQ(LocalSave::GetString("MissionCur_1", "?"), "0");
}

TEST_F(MissionMgrTest, WithoutIncomeOnlyPlayTimeIsGenerated) {
    Reload();
    EXPECT_EQ(Types(),
              (std::vector<MissionType>{MissionType::PlayTime, MissionType::Null, MissionType::Null}));
    int target = static_cast<int>(Slot(0).TargetValue());
    EXPECT_GE(target, 5);
    EXPECT_LE(target, 8);
    // A draw r of 1 to 4 gives r + 4 minutes for r + 2 diamonds, so a 6 minute mission pays 4.
    EXPECT_EQ(Slot(0).Reward(), target - 2);
    EXPECT_EQ(Slot(1).TargetValue(), 0);
    EXPECT_EQ(Slot(0).GetDesc(), "Play for {0}m");
    EXPECT_EQ(Slot(1).GetDesc(), "");
}

TEST_F(MissionMgrTest, WithIncomeTheThreeSlotsHoldThreeKindsSizedByIncome) {
    income = 2;
    // The kinds and sizes are drawn at random, so one pass could miss a bad draw; eight make that
    // less likely.
    for (int run = 0; run < 8; ++run) {
        Reload();
        auto types = Types();
        EXPECT_EQ(std::set<MissionType>(types.begin(), types.end()).size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const MissionInfo& slot = Slot(i);
            // Turns the target back into the draw r. PlayTime is r + 4 minutes; earn and spend are
            // income x (r + 1) x 600, so with income 2 a target of 3600 gives 3600 / 1200 - 1 = 2
            // and a reward of 4.
            int r = slot.MissionType() == MissionType::PlayTime
                        ? static_cast<int>(slot.TargetValue()) - 4
                        : static_cast<int>(slot.TargetValue() / 1200) - 1;
            EXPECT_GE(r, 1);
            EXPECT_LE(r, 4);
            if (slot.MissionType() != MissionType::PlayTime) {
                // The cast above drops any fraction, so the exact target is compared as well.
                EXPECT_EQ(slot.TargetValue(), 2.0 * (r + 1) * 600);
            }
            EXPECT_EQ(slot.Reward(), r + 2);
        }
        // A stored slot would be restored as it is, and the next run would draw nothing new.
        LocalSave::DeleteAll();
    }
}

TEST_F(MissionMgrTest, ARowWhoseKindIsOnScreenWaitsAndLaterRowsAreNotTried) {
    // Row 2 has the kind of row 1 and holds up the queue: row 3 is not offered, although its kind
    // is free. The other slots get a generated mission or, with no income, stay empty.
    rows = {Row(1, MissionType::ReachFloor, 1, 3), Row(2, MissionType::ReachFloor, 1, 6),
            Row(3, MissionType::ReachFloorAny, 0, 10)};
    Reload();
    EXPECT_EQ(DataIDs(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Types(),
              (std::vector<MissionType>{MissionType::ReachFloor, MissionType::PlayTime, MissionType::Null}));
    EXPECT_EQ(mgr().GetMissionData(2)->MissionState(), MissionState::Idle);
    EXPECT_EQ(mgr().GetMissionData(3)->MissionState(), MissionState::Idle);

    Post({MissionType::ReachFloor, 3.0, 1});
    Slot(0).CompleteMission();
    // Row 2 takes the freed slot; the empty slot gets its chance and row 3 is next.
    EXPECT_EQ(DataIDs(), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(Slot(2).GetDesc(), "Open floor {0}");
}

TEST_F(MissionMgrTest, RowsThatCanNeverBeFinishedAreNotOffered) {
    // A PlayTime row and one with Condition 0 are logged and skipped. They do not hold up the
    // queue as a waiting row does: row 3 gets slot 0.
    rows = {Row(1, MissionType::PlayTime, 0, 5), Row(2, MissionType::ReachFloor, 1, 0),
            Row(3, MissionType::ReachFloorAny, 0, 10)};
    Reload();
    EXPECT_EQ(Slot(0).DataID(), 3);
    EXPECT_TRUE(log.Contains("RefMission 1 can never be completed"));
    EXPECT_TRUE(log.Contains("RefMission 2 can never be completed"));
    EXPECT_EQ(mgr().GetMissionData(1)->MissionState(), MissionState::Idle);
}

TEST_F(MissionMgrTest, SlotsAndCountersSurviveARestart) {
    rows = {Row(1, MissionType::ReachFloor, 1, 3, 10)};
    income = 1;
    Reload();
    Post({MissionType::ReachFloor, 2.0, 1});
    // The kinds of these slots are drawn, so each is sent its own; 1.4 is rounded to 1 whichever
    // it is.
    for (int i = 1; i < 3; ++i) Post({Slot(i).MissionType(), 1.4, 0});
    struct Seen {
        int id;
        MissionType type;
        double cur, target;
        int reward;
    };
    // Copies of the values, because Reload replaces the manager and the slots it owns.
    std::vector<Seen> before;
    for (const auto& s : mgr().CurMissionList)
        before.push_back({s->DataID(), s->MissionType(), s->CurValue(), s->TargetValue(), s->Reward()});
    EXPECT_EQ(before[0].cur, 2);
    EXPECT_EQ(before[1].cur, 1);
    EXPECT_EQ(LocalSave::GetInt("MissionDataID_0", -1), 1);
    EXPECT_EQ(LocalSave::GetInt("MissionType_1", -1), static_cast<int>(before[1].type));
    EXPECT_EQ(LocalSave::GetString("MissionTarget_1", "?"), fmt::format("{:.0f}", before[1].target));

    income = 0;  // nothing may be chosen again
    // Drawn again without income, slots 1 and 2 would be PlayTime and empty, which cannot match
    // the two kinds seen before.
    Reload();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i).DataID(), before[i].id);
        EXPECT_EQ(Slot(i).MissionType(), before[i].type);
        EXPECT_EQ(Slot(i).CurValue(), before[i].cur);
        EXPECT_EQ(Slot(i).TargetValue(), before[i].target);
        EXPECT_EQ(Slot(i).Reward(), before[i].reward);
    }
    EXPECT_EQ(mgr().GetMissionData(1)->MissionState(), MissionState::Doing);
    EXPECT_EQ(bus.Count(SendType::MissionTip), 0);

    auto probe = Probes::Instance().Read("missions");
    ASSERT_TRUE(probe.has_value());
    ASSERT_EQ(probe->size(), 3u);
    EXPECT_EQ((*probe)[0]["id"], 1);
    EXPECT_EQ((*probe)[0]["type"], "ReachFloor");
    EXPECT_EQ((*probe)[0]["cur"], 2.0);
    EXPECT_EQ((*probe)[0]["target"], 3.0);
}

TEST_F(MissionMgrTest, StoredSlotsAreReadCarefully) {
    rows = {Row(1, MissionType::ReachFloor, 1, 3)};
    // Slot 0 names a row that is gone: its own stored fields are used.
    LocalSave::SetInt("MissionDataID_0", 99);
    LocalSave::SetInt("MissionType_0", 100);
    LocalSave::SetString("MissionTarget_0", "6");
    LocalSave::SetInt("MissionReward_0", 4);
    LocalSave::SetString("MissionCur_0", "2");
    // Slot 1: a kind the game never writes and progress that is not a number.
    LocalSave::SetInt("MissionType_1", 7);
    LocalSave::SetString("MissionTarget_1", "9");
    LocalSave::SetString("MissionCur_1", "abc");
    // This key goes by row id, not by slot: the bad state belongs to row 1.
    LocalSave::SetInt("MissionState_1", 5);
    Reload();
    EXPECT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(0).CurValue(), 2);
    EXPECT_EQ(Slot(0).TargetValue(), 6);
    EXPECT_EQ(Slot(0).Reward(), 4);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::Null);
    EXPECT_EQ(Slot(1).CurValue(), 0);
    EXPECT_TRUE(log.Contains("MissionType_1 unknown: 7"));
    EXPECT_TRUE(log.Contains("MissionState_1 unknown: 5"));
    EXPECT_EQ(LocalSave::GetString("MissionCur_1", "?"), "abc");  // left as it was
    EXPECT_EQ(Slot(2).DataID(), 1);                               // the unknown state waits its turn again

    // Targets are stored whole, halves to even.
    const std::vector<std::pair<double, const char*>> targets = {
        {2.5, "2"}, {3.5, "4"}, {1e15 + 0.4, "1000000000000000"}};
    // The last target also has to come out in plain digits, not in exponent form.
    for (const auto& [target, text] : targets) {
        Slot(0).SetData(MissionType::Earn, target, 3);
        EXPECT_EQ(LocalSave::GetString("MissionTarget_0", "?"), text);
    }
}

// The floors, the currency and the clock send what the missions read.
class MissionReportsTest : public EconomyFixture {};

TEST_F(MissionReportsTest, OpeningFloorsAndPayingReachTheCounters) {
    AddDefaultTables();
    RefMission::cacheMap.Put(1, Row(1, MissionType::UnlockFactory, 0, 1, 7));
    StartEconomy();
    // Init comes after the economy is up and before the floors are opened, so the missions are
    // listening when the reports are sent.
    MissionMgr::Instance().Init();
    SetGold(1e6);
    ASSERT_TRUE(Floor(1, 1).TryUnlock(false, false));
    ASSERT_TRUE(Floor(1, 2).TryUnlock(false, false));
    // The two floors belong to one factory: it counts as unlocked once, while its highest floor
    // reaches 2.
    EXPECT_EQ(LocalSave::GetString("UnlockFactory", "?"), "1");
    EXPECT_EQ(LocalSave::GetString("ReachFloor_1", "?"), "2");
    EXPECT_EQ(LocalSave::GetString("ReachFloorAny", "?"), "2");
    MissionInfo& slot = *MissionMgr::Instance().GetMissionInfo(0);
    EXPECT_TRUE(slot.CanComplete());
    slot.CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 7);

    MissionInfo& spend = *MissionMgr::Instance().GetMissionInfo(1);
    // The slot is made a Spend mission, with a target far out of reach so that 250 + 50 = 300 is
    // not cut short.
    spend.SetData(MissionType::Spend, 1e9, 3);
    CurrencyMgr::Instance().MinusCoin(250);
    CurrencyMgr::Instance().MinusCoin(-50);  // the absolute amount counts
    EXPECT_EQ(spend.CurValue(), 300);
}

}  // namespace

// Stored slot values a hand-edited save or an old code can hold. Before, a negative reward took
// diamonds when collected, a target below 1 left a slot that could never be collected nor
// replaced, and a progress of -1e308 could never reach its target. Now rewards read as at least 0,
// a target below 1 reads as an empty slot (filled anew at start-up), progress stays in 0..target.
TEST_F(MissionMgrTest, StoredSlotValuesAreBoundedAsTheGameWritesThem) {
    struct Case {
        const char* name;
        const char* target;
        const char* cur;
        int reward;
        double wantTarget;  // -1: any target of 1 or more (a fresh mission)
        double wantCur;
        // Here -1 stands for a freshly drawn reward, which is only required not to be negative.
        int wantReward;
    } cases[] = {
        {"a reward of -50 pays nothing", "10", "10", -50, 10, 10, 0},
        {"a reward of INT32_MIN pays nothing", "10", "10", std::numeric_limits<int>::min(), 10, 10, 0},
        {"a target of -5 is an empty slot, filled again", "-5", "0", 5, -1, 0, -1},
        {"a target of -1e308 is an empty slot, filled again", "-1e308", "0", 5, -1, 0, -1},
        {"a target of 0.3 is an empty slot, filled again", "0.3", "0", 5, -1, 0, -1},
        {"a progress of -1e308 starts from 0", "10", "-1e308", 5, 10, 0, 5},
        {"a progress past the target stops at it", "10", "1e300", 5, 10, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSave::DeleteAll();
        LocalSave::SetInt("MissionType_0", static_cast<int>(MissionType::PlayTime));
        LocalSave::SetString("MissionTarget_0", c.target);
        LocalSave::SetString("MissionCur_0", c.cur);
        LocalSave::SetInt("MissionReward_0", c.reward);
        // Starting from 100, a reward taken as negative would leave fewer; it is stored before
        // Reload because Fill starts the currency from the store.
        LocalSave::SetString(CurrencyMgr::DIAMOND_KEY, "100");
        Reload();
        MissionInfo& slot = Slot(0);
        if (c.wantTarget < 0) {
            EXPECT_GE(slot.TargetValue(), 1);
            EXPECT_NE(slot.MissionType(), MissionType::Null);
        } else {
            EXPECT_EQ(slot.TargetValue(), c.wantTarget);
        }
        EXPECT_EQ(slot.CurValue(), c.wantCur);
        if (c.wantReward >= 0) {
            EXPECT_EQ(slot.Reward(), c.wantReward);
        }
        EXPECT_GE(slot.Reward(), 0);
        // Pays where progress has reached the target and does nothing elsewhere; in either case
        // the 100 must still be there.
        slot.CompleteMission();
        EXPECT_GE(CurrencyMgr::Instance().Diamond(), 100);
    }
}

// A table row's reward below 0 (a broken table) pays nothing either.
TEST_F(MissionMgrTest, ATableRewardBelowZeroPaysNothing) {
    rows = {Row(1, MissionType::UnlockFactory, 0, 1, -50)};
    Reload();
    LocalSave::SetString(CurrencyMgr::DIAMOND_KEY, "100");
    // Reload has already read the currency, so the new 100 needs a second Init to be seen.
    CurrencyMgr::Instance().Init();
    // One report meets the condition of 1, so the mission really completes and the zero payment is
    // put to the test.
    Post({MissionType::UnlockFactory, 1, 1});
    ASSERT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(Slot(0).Reward(), 0);
    Slot(0).CompleteMission();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 100);
}
