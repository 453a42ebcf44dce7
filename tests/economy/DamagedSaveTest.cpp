/*
 * Starts the economy on saves with out-of-range values and checks that each is brought back within
 * bounds, with an error line naming its key where one is expected. StartOn builds a fresh game,
 * writes the rows and only then starts the managers, since they read the save as they start. A
 * table of cases covers the reading side, with checks common to all factories after each case. A
 * second test covers the writing side: what the game stores at its limits must read back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "progression/BoostTimer.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "support/EconomyFixture.h"

namespace {

constexpr std::int64_t INT64_LOW = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t INT64_HIGH = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t NOW = 1'800'000'000;  // the fixture's wall clock

// Saves edited by hand or damaged: the economy starts on them with its values inside what the game
// itself can write, and names every key it had to bound.
class DamagedSaveTest : public EconomyFixture {
protected:
    using Row = std::pair<std::string, engine::PrefsStore::Value>;

    // The expected bounds follow from these rows. Research adds 0.1 a level up to level 100, so a
    // damaged level gives 10.0. The manager skill adds 0.1 a level, and a manager held at level 5
    // gives 0.5. Both managers share skill 1, yet only the one with a saved level counts towards
    // that sum.
    static void AddTables() {
        AddDefaultTables();
        AddResearch(1, ProfitType::ProductPrice, 0.1f);  // Max 100
        RefCEOSkill skill;
        skill.Index = 1;
        skill.CEOSkillType = CEOSkillType::Profits;
        skill.Add = 0.1f;
        RefCEOSkill::cacheMap.Put(1, skill);
        for (int i = 1; i <= 2; ++i) {
            RefCEO ceo;
            ceo.Index = i;
            ceo.Skills = "1";
            ceo.Probability = 1;
            ceo.Cost = 10;
            RefCEO::cacheMap.Put(i, ceo);
        }
    }

    // A fresh game on a save holding `rows`, the economy started as at start-up.
    void StartOn(const std::vector<Row>& rows) {
        // The previous game has to go first, because the table test calls this once per case and
        // no value may carry over.
        Stop();
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/bare";
        Start(o);
        // The tables must be filled before StartEconomy, as the managers look up levels, worlds
        // and factories in them.
        AddTables();
        for (const auto& [key, value] : rows) {
            std::visit(
                [&, k = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // Keeps each row's stored type. The case with gold saved as an int depends on
                    // it, since gold is normally saved as text.
                    if constexpr (std::is_same_v<V, std::int32_t>)
                        eng->prefs().SetInt(k, v);
                    else if constexpr (std::is_same_v<V, float>)
                        eng->prefs().SetFloat(k, v);
                    else
                        eng->prefs().SetString(k, v);
                },
                value);
        }
        // Cleared after the rows are written and before anything reads them, so the error lines
        // found later come from loading.
        log.Clear();
        StartEconomy();
        TimeMgr::Instance().Init();
    }

    // Matches the key anywhere in the line, so a key that is the start of a longer one, such as
    // CEOLv_1 and CEOLv_10, would match both.
    bool LoggedError(std::string_view key) const {
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(key) != std::string::npos)
                return true;
        return false;
    }

    // Rows hold 32-bit integers, floats or strings, so 64-bit times go in as decimal text.
    static std::string Text(std::int64_t v) { return std::to_string(v); }
};

TEST_F(DamagedSaveTest, EveryStoredValueIsBoundedWhenRead) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        // A null key only skips the search for an error line; it does not assert that none was
        // logged.
        const char* key;  // named in an error line; null when the value is read as it is
        std::function<void(engine::Engine&)> check;
    } cases[] = {
        {"floor level",
         {{"FLOOR_LEVEL_1_1", 9999}},
         "FLOOR_LEVEL_1_1",
         [](auto&) { EXPECT_EQ(Floor(1, 1).Level(), 25); }},
        {"prestige at position 1",
         {{"FLOOR_LEVEL_1_1", 5}, {"FLOOR_PRESTIGE_LEVEL_1_1", 9999}},
         "FLOOR_PRESTIGE_LEVEL_1_1",
         [](auto&) { EXPECT_EQ(Floor(1, 1).PrestigeLv(), 1); }},
        {"prestige at position 3",
         {{"FLOOR_LEVEL_3_1", 5}, {"FLOOR_PRESTIGE_LEVEL_3_1", 9999}},
         "FLOOR_PRESTIGE_LEVEL_3_1",
         [](auto&) {
             // The key has the position first and the factory second, while Floor takes the
             // factory first: FLOOR_PRESTIGE_LEVEL_3_1 is Floor(1, 3). The bound depends on the
             // position: 9999 becomes 3 here but 1 at position 1.
             EXPECT_EQ(Floor(1, 3).PrestigeLv(), 3);
             EXPECT_DOUBLE_EQ(Floor(1, 3).CurPrestigeProfit, 8);
         }},
        {"negative prestige",
         {{"FLOOR_PRESTIGE_LEVEL_2_1", -4}},
         "FLOOR_PRESTIGE_LEVEL_2_1",
         [](auto&) { EXPECT_EQ(Floor(1, 2).PrestigeLv(), 0); }},
        {"manager level",
         {{"CEOLv_1", 9999}},
         "CEOLv_1",
         [](auto&) {
             EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 5);
             // Five levels at 0.1 each; the unbounded 9999 would have given about 1000.
             EXPECT_FLOAT_EQ(CEOMgr::Instance().GetTypeAddition(CEOSkillType::Profits), 0.5f);
         }},
        {"hire count",
         {{"HireCEOCount", -100}},
         "HireCEOCount",
         [](auto&) { EXPECT_EQ(CEOMgr::Instance().GetHireCost(0), 0); }},
        {"research level",
         {{"1_UpgradeLv", 9999}},
         "1_UpgradeLv",
         [](auto&) { EXPECT_FLOAT_EQ(UpgradeMgr::Instance().GetProfit(ProfitType::ProductPrice), 10.0f); }},
        {"victim line too high",
         {{"VICTIM_LEVEL_Victim_1", 9999}},
         "VICTIM_LEVEL_Victim_1",
         [](auto&) { EXPECT_EQ(Factory(1).victimInfo->Level(), 25); }},
        {"victim line too low",
         {{"VICTIM_LEVEL_Victim_2", -5}},
         "VICTIM_LEVEL_Victim_2",
         [](auto&) { EXPECT_EQ(Factory(2).victimInfo->Level(), 1); }},
        {"boost backpack",
         {{"BoostBackpack_1", -4}},
         "BoostBackpack_1",
         [](auto&) { EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0); }},
        {"gold far below zero",
         {{"Gold", std::string("-1e308")}},
         "Gold",
         [](auto&) { EXPECT_EQ(Gold(), 0); }},
        {"diamonds beyond any sum",
         {{"Diamond", std::string("1e999")}},
         "Diamond",
         [](auto&) { EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0); }},
        {"coin store not finite",
         {{"Factory_FACTORY_COIN_KEY1", std::string("nan")}},
         "Factory_FACTORY_COIN_KEY1",
         [](auto&) { EXPECT_EQ(Factory(1).Coin(), 0); }},
        {"gold stored as an int", {{"Gold", 500}}, nullptr, [](auto&) { EXPECT_EQ(Gold(), 500); }},
        {"unknown world",
         {{"CUR_WORLD_ID_KEY", 555}},
         "CUR_WORLD_ID_KEY",
         [](auto&) {
             EXPECT_EQ(Factories().CurWorldID(), 100);
             ASSERT_NE(Factories().RefWorld(), nullptr);
             // The fallback must also load the table row, not just replace the id 555 with 100.
             EXPECT_EQ(Factories().RefWorld()->Index, 100);
         }},
        {"unknown factory",
         {{"CURRENT_FACTORY_ID_KEY", 77}},
         "CURRENT_FACTORY_ID_KEY",
         [](auto&) { EXPECT_EQ(Factories().CurFactoryID(), 1); }},
        {"factory of another world",
         {{"CUR_WORLD_ID_KEY", 101}, {"CURRENT_FACTORY_ID_KEY", 1}},
         "CURRENT_FACTORY_ID_KEY",
         [](auto&) { EXPECT_EQ(Factories().CurFactoryID(), 3); }},
        {"unlock time in the future",
         {{"FLOOR_UNLOCK_TIME_2_1", Text(INT64_HIGH)}},
         "FLOOR_UNLOCK_TIME_2_1",
         [](auto&) { EXPECT_EQ(Floor(1, 2).UnlockTime(), NOW); }},
        {"unlock time before 1970",
         {{"FLOOR_UNLOCK_TIME_2_1", Text(INT64_LOW)}},
         "FLOOR_UNLOCK_TIME_2_1",
         [](auto&) { EXPECT_EQ(Floor(1, 2).State, FloorState::Lock); }},
        {"boost end time of INT64_MAX",
         {{"BoostTotalTime_Boost_x2", Text(INT64_HIGH)}},
         "BoostTotalTime_Boost_x2",
         [](engine::Engine& e) {
             BoostTimer& x2 = *BoostMgr::Instance().GetTimer(BoostType::Boost_x2);
             EXPECT_EQ(x2.TotalTime(), NOW + BoostTimer::MAX_RUN_TIME);
             EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 2.0f);
             // The end time is a wall-clock time, so the clock moves by the whole allowed run to
             // reach it. Update then has to drop the multiplier from 2 to 1; with INT64_MAX kept
             // as the end, it would never expire.
             e.wallClock().Advance(static_cast<double>(BoostTimer::MAX_RUN_TIME));
             e.Frame(1.5);
             BoostMgr::Instance().Update();
             EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 1.0f) << "the x2 is not permanent";
         }},
        {"play minutes at the int limit",
         {{"CountMinute", std::numeric_limits<int>::max()}, {"FLOOR_LEVEL_1_1", 1}},
         nullptr,
         [](engine::Engine& e) {
             // 61 seconds complete one more minute, which would overflow the int if it were added
             // to the saved maximum.
             e.Frame(61.0);
             TimeMgr::Instance().Update();
             EXPECT_EQ(TimeMgr::Instance().CountMinute(), std::numeric_limits<int>::max());
         }},
        {"offline date of INT64_MIN",
         {{"OfflineDate", Text(INT64_LOW)}, {"FLOOR_LEVEL_1_1", 1}},
         "OfflineDate",
         [](auto&) {
             EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), 0);
             // Subtracting INT64_MIN from the present time would overflow, so the bounded date of
             // 0 has to count as no absence.
             EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 0);
         }},
        {"leave time of INT64_MIN",
         {{"OfflineDate", Text(NOW - 200)},
          {"FLOOR_LEVEL_1_1", 1},
          {"BoostTotalTime_Boost_x2", Text(NOW + 1000)},
          {"BoostLastTime_Boost_x2", Text(INT64_LOW)}},
         "BoostLastTime_Boost_x2",
         [](auto&) {
             // Coming back from a pause pays for the time away. The save was left 200 seconds ago
             // with a boost still running for 1000 more, so the damaged leave time enters the
             // boosted share, and the pay must still be positive and finite.
             OfflineMgr::Instance().OnPause(false);
             EXPECT_GT(Factory(1).Coin(), 0);
             EXPECT_TRUE(std::isfinite(Factory(1).Coin()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own game, so one that moves the clock does not disturb the next.
        StartOn(c.rows);
        if (c.key) {
            EXPECT_TRUE(LoggedError(c.key)) << "no error line names " << c.key;
        }
        c.check(*eng);
        // Runs after the case's own check, so it also covers any state that check has advanced. It
        // looks at every factory, because one NaN or infinity in a floor's income would spread
        // through the sums into the totals.
        for (const auto& [id, factory] : Factories().FactoryDic()) {
            EXPECT_TRUE(std::isfinite(factory->FloorsPerSecondIncome)) << "factory " << id;
            EXPECT_GE(factory->Coin(), 0) << "factory " << id;
        }
        EXPECT_TRUE(std::isfinite(Factories().FactorysPerSecondIncome));
    }
}

// What a player can buy and play stays inside what is read back: purchases stop extending a boost at
// its longest run, and the play-time count stops at its limit.
TEST_F(DamagedSaveTest, WritersStopWhereTheReadersBound) {
    StartOn({});
    // Adding this to the present time would overflow, so the end has to be limited without
    // computing the plain sum.
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, INT64_HIGH);
    const std::int64_t end = BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->TotalTime();
    EXPECT_EQ(end, Now() + BoostTimer::MAX_RUN_TIME);
    // The clock has not moved, so the boost is already at its longest run and another 1800 seconds
    // add nothing.
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, 1800);
    EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->TotalTime(), end);
    // The limit itself is a legal value: an end time the game wrote at its cap loads unchanged and
    // logs no error. If the reader were stricter than the writer, an ordinary save would be
    // reported as damaged.
    StartOn({{"BoostTotalTime_Boost_x2", Text(end)}});
    EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->TotalTime(), end);
    EXPECT_FALSE(LoggedError("BoostTotalTime_Boost_x2"));

    StartOn({{"BoostBackpack_1", std::numeric_limits<int>::max()}});
    BoostMgr::Instance().AddBoost(1, false, false);
    // One more would wrap to a negative count, which the reader turns into 0, and the player would
    // lose the whole stock.
    EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), std::numeric_limits<int>::max());
}

}  // namespace
