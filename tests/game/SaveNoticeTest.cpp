/*
 * Checks the notice shown when progress can no longer be saved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

namespace fs = std::filesystem;

namespace {

// The disk fills during play (the store's page limit stands in for it): the player is told once
// per time saving stops, not every frame.
class SaveNoticeTest : public GameFixture {
protected:
    // The process id keeps parallel runs apart, and the directory is cleared first because an id
    // can come round again. The small page limit makes the store fill quickly, and the zero pause
    // lets it retry without waiting.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ft_notice_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto o = DefaultOptions();
        o.saveFile = dir / "save.db";
        o.prefs.maxPageCount = 40;
        o.prefs.retryPause = std::chrono::milliseconds(0);
        Start(o);
    }
    void TearDown() override {
        // The base class shuts down first, since the save file it was started with lies in the
        // directory removed next.
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    // Counts the moments the window goes from closed to open, not the frames it is open. Closed,
    // open, open, closed, open gives 2, and a window already open at the start is not counted.
    int NoticesSeen(int frames) {
        int seen = 0;
        bool wasOpen = WindowMgr::Instance().IsOpen("MsgTipWindow");
        for (int i = 0; i < frames; ++i) {
            eng->Frame();
            bool open = WindowMgr::Instance().IsOpen("MsgTipWindow");
            if (open && !wasOpen) ++seen;
            wasOpen = open;
        }
        return seen;
    }
    fs::path dir;
};

TEST_F(SaveNoticeTest, AFullDiskIsToldOnceEachTimeSavingStops) {
    eng->scene().Create("Launch")->AddComponent<Launch>();
    for (int i = 0; i < 200 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(NoticesSeen(30), 0);

    // One value far larger than the rest is enough to reach the page limit.
    eng->prefs().SetString("Scrap", std::string(400'000, 'x'));
    EXPECT_EQ(NoticesSeen(600), 1);
    ASSERT_TRUE(MsgTipWindow::Instance());
    EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->text, "Progress is not being saved: the disk is full");

    eng->prefs().DeleteKey("Scrap");  // room again: saved, no notice
    EXPECT_EQ(NoticesSeen(120), 0);
    EXPECT_FALSE(eng->prefs().problem());

    eng->prefs().SetString("Scrap", std::string(400'000, 'y'));  // full again: told again
    // A count of 1 also requires that the first notice had closed by now, since a window that
    // stayed open would give 0.
    EXPECT_EQ(NoticesSeen(240), 1);
}

}  // namespace
