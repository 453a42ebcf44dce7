/*
 * Feeds StatsMgr with bus messages and timed updates, then reads the counters through probes, its
 * own getters and the saved values. Init comes before the messages in both tests and takes over
 * what the save already holds. Clear followed by Init plays the part of a new start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "framework/Send.h"
#include "framework/StatsMgr.h"
#include "support/GameFixture.h"

namespace {

class StatsMgrTest : public GameFixture {
protected:
    StatsMgr& stats() { return StatsMgr::Instance(); }
    // The result is used without a check, so the name must belong to a registered probe.
    nlohmann::json Probe(const char* name) { return *Probes::Instance().Read(name); }
};

}  // namespace

TEST_F(StatsMgrTest, CountsWhatTheModelsAnnounceAndKeepsItInTheSave) {
    stats().Init();
    // The first number is the change, the second the new balance. Only the gain is added, so the
    // total stays 250 after the next message.
    Send::SendMsg(SendType::GoldChange, 250.0, 250.0);
    Send::SendMsg(SendType::GoldChange, -100.0, 150.0);  // spending is not earning
    Send::SendMsg(SendType::FloorUnlock);
    Send::SendMsg(SendType::FloorUnlock);
    Send::SendMsg(SendType::FloorPrestigeUpgrade);
    // The 4 is the payload, not an amount: one message counts as one world entered.
    Send::SendMsg(SendType::WorldChange, 4);
    // The type is spelled out because payloads are read by their exact type.
    Send::SendMsg(SendType::OfflineTimeGain, std::int64_t{7200});
    Send::SendMsg(SendType::OfflineTimeGain, std::int64_t{-50});  // a clock moved back pays nothing
    EXPECT_EQ(Probe("stats.cashEarned"), 250.0);
    EXPECT_EQ(Probe("stats.floorsOpened"), 2);
    EXPECT_EQ(Probe("stats.prestiges"), 1);
    EXPECT_EQ(Probe("stats.worldsEntered"), 1);
    EXPECT_EQ(Probe("stats.awayPaidSeconds"), 7200);

    // Play time is written every ten seconds and on SaveGame, not every frame.
    for (int i = 0; i < 510; ++i) stats().Update(1.0 / 60);
    // 510 updates of 1/60 s make 8.5 s, short of the first write at ten.
    EXPECT_FALSE(LocalSave::HasKey(StatsMgr::PLAY_SECONDS_KEY));
    EXPECT_EQ(Probe("stats.playSeconds"), 8);  // whole seconds of 8.5
    for (int i = 0; i < 150; ++i) stats().Update(1.0 / 60);
    // The total is now about 11 s, but the save holds the 10 from the moment the limit was
    // reached.
    EXPECT_EQ(LocalSave::GetInt(StatsMgr::PLAY_SECONDS_KEY, 0), 10);
    stats().Update(4.5);
    // At 15.5 s, only 5.5 s after the last write, it is this message that brings the value into
    // the save, as whole seconds.
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(LocalSave::GetInt(StatsMgr::PLAY_SECONDS_KEY, 0), 15);

    // A later start reads them back.
    stats().Clear();
    stats().Init();
    EXPECT_EQ(stats().FloorsOpened(), 2);
    EXPECT_EQ(stats().CashEarned(), 250.0);
    EXPECT_EQ(stats().PlaySeconds(), 15);
}

TEST_F(StatsMgrTest, CountersSaturateAndDamagedValuesReadAsZero) {
    // One more would overflow a signed 32-bit integer, so the counter has to stop at this value.
    LocalSave::SetInt(StatsMgr::FLOORS_OPENED_KEY, std::numeric_limits<std::int32_t>::max());
    LocalSave::SetInt(StatsMgr::PRESTIGES_KEY, -5);
    // Many parsers accept "nan" as a number, and a NaN total would stay NaN through every later
    // addition.
    LocalSave::SetString(StatsMgr::CASH_EARNED_KEY, "nan");
    stats().Init();
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_EQ(stats().FloorsOpened(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(stats().Prestiges(), 0);
    EXPECT_EQ(stats().CashEarned(), 0.0);
}
