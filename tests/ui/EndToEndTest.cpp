/*
 * Plays one short session from script lines inside the test process. A Launch component boots the
 * game, a first run of lines waits for Main, and a second works a notice that C++ opens between
 * the two. Both runs share one ScriptRunner, and answers are checked by their position in the
 * script.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/Launch.h"
#include "game/ScriptRunner.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"
#include "ui/MsgTipWindow.h"

namespace {

class EndToEnd : public GameFixture {};

// Start, reach Main (an empty main window until the HUD lands), a notice, its close button, quit.
TEST_F(EndToEnd, NoticeClosedThroughTheScript) {
    eng->scene().Create("Launch")->AddComponent<Launch>();
    ScriptRunner runner(*eng, nullptr);
    LinesRun first = RunLines(runner, R"({"cmd":"advance","seconds":0.5}
{"cmd":"probe","name":"state"}
{"cmd":"active","path":"Win_MainWindow"}
)");
    EXPECT_EQ(first.failures, 0);
    const auto& a = first.answers;
    EXPECT_EQ(a[1]["value"], "Main");
    EXPECT_EQ(a[2]["active"], true);

    MsgTipWindow::Instance()->ShowTip("Not much cash");
    // The 0.6 s after the tap outlasts the notice's 0.5 s close, so the later lines meet a closed
    // window.
    LinesRun second = RunLines(runner, R"({"cmd":"advance","seconds":0.2}
{"cmd":"text","path":"Win_MsgTipWindow/Root/imgBG/txtTitle"}
{"cmd":"probe","name":"windows"}
{"cmd":"tap","path":"Win_MsgTipWindow/Root/btnClose"}
{"cmd":"advance","seconds":0.6}
{"cmd":"active","path":"Win_MsgTipWindow"}
{"cmd":"tap","path":"Win_MsgTipWindow/Root/btnClose"}
{"cmd":"quit"}
)");
    // The one failure is the second tap on btnClose, answer 6.
    EXPECT_EQ(second.failures, 1);
    const auto& b = second.answers;
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[1]["text"], "Not much cash");
    EXPECT_EQ(b[2]["value"], nlohmann::json({"MainWindow", "TopDataWindow", "MsgTipWindow"}));
    EXPECT_EQ(b[3]["ok"], true);
    EXPECT_EQ(b[5]["active"], false);
    EXPECT_EQ(b[6]["ok"], false);  // gone: inactive
    EXPECT_NE(b[6]["error"].get<std::string>().find("inactive"), std::string::npos);
    EXPECT_EQ(b[7]["ok"], true);
}

}  // namespace
