#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LaunchedGame.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

namespace {

// Every shipped window, made in the running game, finds every child it binds, and so do the rows
// of its lists: a child it lacks would be a dead control.
class WindowBindingTest : public LaunchedGame {};

TEST_F(WindowBindingTest, EveryShippedWindowFindsTheChildrenItBinds) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(FT_ASSETS_DIR) / "ui")) {
        std::string file = e.path().filename().string();
        if (file.starts_with("Win_") && e.path().extension() == ".json")
            names.push_back(e.path().stem().string().substr(4));
    }
    ASSERT_GE(names.size(), 20u);
    for (const auto& name : names) EXPECT_NE(WindowMgr::Instance().GetWindow(name), nullptr) << name;
    // The lists bind their rows when they open.
    for (const char* name :
         {"MissionWindow", "CEOWindow", "AchievementWindow", "ShopWindow", "UpgradeWindow", "SpinWindow"}) {
        WindowMgr::Instance().OpenWindow(name);
        Advance(1);
        EXPECT_TRUE(WindowMgr::Instance().IsOpen(name)) << name;
        WindowMgr::Instance().CloseWindow(name);
        Advance(1);
    }
    std::vector<std::string> unbound;
    for (const auto& line : log.Lines())
        if (line.text.find(" to bind") != std::string::npos) unbound.push_back(line.text);
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
}

}  // namespace
