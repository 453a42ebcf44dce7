/*
 * Plays one economy through three simulated days and checks that what the player owned comes back
 * from the store each morning. Morning starts the engine over the same prefs file with a later
 * wall clock, puts in the table rows and lets Launch run until the game is in its main state; Play
 * advances it; Evening quits and tears it down. The stored file and the wall clock link one day to
 * the next, while the test sets income to switch production on or off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "progression/AchievementMgr.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

constexpr double kDay = 86400;
constexpr double kFirstMorning = 1'800'000'000;

// Several days of play through the real start-up, with the process ending each evening and the
// wall clock moving on overnight. The store is a file, as on the phone.
class EconomyDaysTest : public GameFixture {
protected:
    void SetUp() override {
        // The name is fixed once per test, so each Morning opens the prefs.db the last Evening
        // left behind.
        dir = std::filesystem::temp_directory_path() /
              ("ft_days_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The engine goes first, so the store file is no longer in use when its directory is
        // removed.
        Stop();
        std::filesystem::remove_all(dir);
    }

    void Morning(double wall) {
        engine::EngineOptions o = DefaultOptions();
        o.saveFile = dir / "prefs.db";
        o.assets = FT_TESTS_DIR "/data/bare";  // no tables: the hand-made rows stay
        o.wallStart = wall;
        o.fixedStep = 0.1;
        Start(o);
        // The rows go in after Start and before Launch exists, so the start-up already finds them.
        Rows();
        EconomyHooks::Instance().totalPerSecondIncome = [this] { return income; };
        eng->scene().Create("Launch")->AddComponent<Launch>();
        // At most 50 frames of 0.1 s, five simulated seconds; a start-up that hangs then fails the
        // assert instead of looping for ever.
        for (int i = 0; i < 50 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    }
    // Focus is lost before the quit, as when a player leaves the app, and both happen while the
    // engine still exists.
    void Evening() {
        eng->SetFocus(false);
        eng->Quit();
        Stop();
    }
    static void Rows() {
        RefBoost b;
        b.Index = 1;
        b.BoostType = BoostType::Boost_x2;
        b.Multiple = 2;
        b.Time = 1800;
        RefBoost::cacheMap.Put(1, b);
        RefCEO c;
        c.Index = 1;
        c.Skills = "1";
        c.Probability = 1;
        c.Cost = 10;
        RefCEO::cacheMap.Put(1, c);
        RefCEOSkill s;
        s.Index = 1;
        s.CEOSkillType = CEOSkillType::AwayTime;
        s.Add = 1;
        RefCEOSkill::cacheMap.Put(1, s);
        RefWorld w;
        w.Index = 100;
        w.StartFactory = 1;
        w.EndFactory = 10;
        RefWorld::cacheMap.Put(100, w);
        RefUpgrade u;
        u.Index = 1;
        u.WorldID = 100;
        u.BaseCost = 10;
        u.GrindRate = 1;
        u.Max = 5;
        u.Profit = 0.1f;
        RefUpgrade::cacheMap.Put(1, u);
        RefAchievement a;
        a.Index = 1;
        a.WorldID = 100;
        a.Condition = 1000;
        a.Difficulty = 1;
        RefAchievement::cacheMap.Put(1, a);
    }
    void Play(double seconds) { eng->RunFor(seconds); }

    // Maps each key to the index of the type its value is stored as, with 99 for a missing key.
    // Kinds are compared rather than values, because the values may change from day to day while
    // the type must not.
    std::map<std::string, std::size_t> StoredKinds() const {
        std::map<std::string, std::size_t> kinds;
        for (const char* key :
             {"Gold", "Diamond", "CountMinute", "BoostTotalTime_Boost_x2", "BoostLastTime_Boost_x2",
              "BoostBackpack_1", "CEOLv_1", "HireCEOCount", "1_UpgradeLv", "AchievementCurValue_1"}) {
            auto v = eng->prefs().Get(key);
            kinds[key] = v ? v->index() : 99;
        }
        return kinds;
    }

    std::filesystem::path dir;
    double income = 0;
};

TEST_F(EconomyDaysTest, ThreeDaysOfPlayKeepEverythingStored) {
    // Day 1: a boost, a manager, a research level, some progress; half the play produces nothing.
    Morning(kFirstMorning);
    CurrencyMgr::Instance().AddCoin(1000);
    CurrencyMgr::Instance().AddDiamond(50);
    std::int64_t boughtAt = TimeMgr::GetTimeStamp(true);
    BoostMgr::Instance().AddBoost(1, true, true);
    CEOMgr::Instance().RandomHire(false);
    for (auto& info : UpgradeMgr::Instance().upgradeDic[UpgradeType::Common]) info->Upgrade(false);
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, 1, 40);
    Play(120);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0);
    income = 5;
    // Of the 245 s played only these 125 have income, so two whole minutes count; the 5 s over
    // keep the second minute clear of rounding in the 0.1 s steps.
    Play(125);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
    EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 2.0f);
    double gold = CurrencyMgr::Instance().Gold();
    std::int64_t leftAt = TimeMgr::GetTimeStamp(true);
    Evening();

    // Day 2: the boost ran out overnight; what it had left at the save is still known.
    Morning(kFirstMorning + kDay);
    auto kinds = StoredKinds();
    for (const auto& [key, kind] : kinds) EXPECT_NE(kind, 99u) << key << " went missing";
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 50);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
    EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 1);
    EXPECT_FLOAT_EQ(CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime), 1.0f);
    EXPECT_EQ(UpgradeMgr::Instance().upgradeDic[UpgradeType::Common][0]->Lv(), 1);
    EXPECT_EQ(AchievementMgr::Instance().infoDic.begin()->second->dataList[0]->CurValue(), 40);
    EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 1.0f);
    auto dic = BoostMgr::Instance().GetUseTimeDic();
    ASSERT_EQ(dic.size(), 1u);
    // The remainder is frozen at the save: with about 245 s played, 1800 - 245 leaves about 1555
    // s, although the multiplier is already back to 1.
    EXPECT_EQ(dic.begin()->second, boughtAt + 1800 - leftAt);
    income = 0;  // nothing produces today
    Play(180);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
    Evening();

    // Day 3: nothing changed kind across the restarts.
    Morning(kFirstMorning + 2 * kDay);
    // kinds was taken on the second morning, so a key that day 2 rewrote as another type would
    // show here.
    EXPECT_EQ(StoredKinds(), kinds);
    EXPECT_TRUE(BoostMgr::Instance().GetUseTimeDic().empty());  // yesterday's save saw no boost left
    Evening();
}

}  // namespace
