/*
 * Feeds command scripts to the game binary through RunScript and checks the JSON answers and the
 * exit status. Non-blank lines are answered in order until quit or the end of the input, so an
 * answer's index is its line number less one only while no blank line came before it. A failed
 * line does not end the run, but it does turn the final status to 1.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

TEST(Script, TheBinaryReachesMainAnswersEveryLineAndStopsAtQuit) {
    ScriptRun r = RunScript(R"({"cmd":"advance","frames":1}
{"cmd":"advance","seconds":1}
{"cmd":"probe","name":"state"}
{"cmd":"probe","name":"windows"}
{"cmd":"active","path":"Win_MainWindow"}
{"cmd":"advance","seconds":2.5}
{"cmd":"ad","next":"unavailable"}
{"cmd":"tap","path":"Win_MsgTipWindow/Root/btnClose"}
{"cmd":"probe","name":"store.NoSuchKey"}
{"cmd":"quit"}
{"cmd":"probe","name":"state"}
)",
                            "--ads instant");
    // Line 8 fails: no notice is open yet (the ad command does not show one by itself).
    ASSERT_EQ(r.answers.size(), 10u) << r.stdoutText;
    EXPECT_EQ(r.answers[2]["value"], "Main");
    EXPECT_EQ(r.answers[3]["value"], nlohmann::json({"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(r.answers[4]["active"], true);
    EXPECT_EQ(r.answers[7]["ok"], false);
    EXPECT_EQ(r.answers[8]["value"], nullptr);
    EXPECT_EQ(r.answers[9], nlohmann::json({{"line", 10}, {"ok", true}, {"saved", true}}));
    EXPECT_EQ(r.status, 1);
}

TEST(Script, BadLinesGetTheirErrorAndTheRunGoesOn) {
    ScriptRun r = RunScript(R"(not json
{"cmd":"fly"}
{"cmd":"advance"}
{"cmd":"advance","frames":-3}
{"cmd":"text","path":"No/Such"}
{"cmd":"probe","name":"nope"}

{"cmd":"advance","frames":2}
)");
    // Eight lines, one of them blank, leave seven answers.
    ASSERT_EQ(r.answers.size(), 7u) << r.stdoutText;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.answers[static_cast<std::size_t>(i)]["ok"], false) << i;
        EXPECT_TRUE(r.answers[static_cast<std::size_t>(i)].contains("error"));
    }
    EXPECT_EQ(r.answers[6]["line"], 8);  // the blank line 7 gets no answer
    EXPECT_EQ(r.answers[6]["ok"], true);
    EXPECT_EQ(r.status, 1);
    // Compares raw text, because parsed JSON would hide a change in key order or spacing.
    EXPECT_EQ(r.stdoutText.substr(0, 24), R"({"line":1,"ok":false,"er)");
}

TEST(Script, AllGoodLinesExitZero) {
    ScriptRun r = RunScript(R"({"cmd":"advance","frames":3}
{"cmd":"clock","advance":3600}
{"cmd":"focus","value":false}
{"cmd":"focus","value":true}
{"cmd":"pointer","action":"down","x":540,"y":960}
{"cmd":"pointer","action":"up","x":540,"y":960}
)");
    // No quit here: the end of the input also ends a run with status 0.
    EXPECT_EQ(r.status, 0) << r.stdoutText;
    EXPECT_EQ(r.answers.size(), 6u);
}

}  // namespace
