#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <map>

#include "framework/TimeMgr.h"
#include "game/BattleMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "support/EconomyFixture.h"

namespace fs = std::filesystem;

namespace {

// Several days of play and absence on a store file, through the real start-up and main loop.
class FactoryDaysTest : public EconomyFixture {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ft_days_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Start(Options());
    }
    void TearDown() override {
        Stop();
        fs::remove_all(dir);
    }
    engine::EngineOptions Options() const {
        auto o = DefaultOptions();
        o.saveFile = dir / "prefs.db";
        o.assets = FT_TESTS_DIR "/data/bare";  // no tables: the hand-made rows stay
        if (wallNow) o.wallStart = wallNow;
        return o;
    }
    void Boot() {
        AddDefaultTables();
        AddFloor(2, 1, 2, 60.0f);  // an hour of construction
        eng->scene().Create("Launch")->AddComponent<Launch>();
        for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(BattleMgr::Instance().state, BattleState::Game);
    }
    void Restart() {
        eng->Quit();
        wallNow = eng->wallClock().Now();  // the phone's clock goes on across the restart
        Stop();
        Start(Options());
        Boot();
    }
    void Play(double seconds) { eng->RunFor(seconds); }
    void Leave(double seconds) {
        eng->SetFocus(false);
        eng->wallClock().Advance(seconds);
        eng->SetFocus(true);
    }
    // key -> kind, straight from the file.
    std::map<std::string, std::string> StoredKinds() const {
        std::map<std::string, std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind FROM prefs", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    fs::path dir;
    double wallNow = 0;
};

TEST_F(FactoryDaysTest, DaysOfPlayAndAbsence) {
    Boot();
    // Nothing produces yet: play time does not count.
    Play(120);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0);

    SetGold(1e9);
    ASSERT_TRUE(Floor(1, 1).TryUnlock(false, false));
    EXPECT_FALSE(Floor(1, 2).TryUnlock(false, false));  // the construction wait starts
    BoostMgr::Instance().AddBoost(1, true, false);      // x2 for 30 minutes
    Play(125);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
    EXPECT_EQ(Floor(1, 2).State, FloorState::WaitCutDown);

    double income = Factory(1).FloorsPerSecondIncome;
    ASSERT_GT(income, 0);
    for (int day = 0; day < 3; ++day) {
        double before = Factory(1).Coin();
        Leave(20 * 3600.0);
        // Paid once, capped at 300 s. The x2 boost ran out while away: on day 0 it counts for the
        // whole absence and once more on the coin store, which notices its end only a second later.
        double boostedShare = day == 0 ? 300 * 2 * 2 : 300;  // still counted running on return
        EXPECT_NEAR(Factory(1).Coin() - before, std::nearbyint(boostedShare * income * 0.1f), 1.0) << day;
        Play(2);
        EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 1.0f) << day;
        EXPECT_EQ(Floor(1, 2).State, FloorState::CompleteCutDown) << day;
        Play(600);
        if (day == 1) Restart();
    }
    EXPECT_GE(TimeMgr::Instance().CountMinute(), 12);

    // Nothing stored goes missing or changes kind across a restart.
    Send::SendMsg(SendType::SaveGame);
    eng->prefs().Save();
    auto before = StoredKinds();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.at("Gold"), "text");
    EXPECT_EQ(before.at("FLOOR_LEVEL_1_1"), "int");
    EXPECT_EQ(before.at("FLOOR_UNLOCK_TIME_2_1"), "text");
    EXPECT_EQ(before.at("Factory_FACTORY_COIN_KEY1"), "text");
    EXPECT_EQ(before.at("OfflineDate"), "text");
    double coin = Factory(1).Coin();
    Restart();
    EXPECT_EQ(Factory(1).Coin(), coin);
    EXPECT_EQ(Floor(1, 2).State, FloorState::WaitCutDown);  // reloaded waiting; ends within a second
    Play(2);
    EXPECT_EQ(Floor(1, 2).State, FloorState::CompleteCutDown);
    eng->Quit();
    auto after = StoredKinds();
    for (const auto& [key, kind] : before) {
        ASSERT_TRUE(after.contains(key)) << key;
        EXPECT_EQ(after.at(key), kind) << key;
    }
}

}  // namespace
