#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "support/ScriptRun.h"

namespace {

// Floor 1 opened and striking, then 310 s away and back.
constexpr const char* kAwayAndBack = R"({"cmd":"advance","seconds":1}
{"cmd":"tap","path":"FactoryUI/Lock/btnUpgrade"}
{"cmd":"advance","seconds":3}
{"cmd":"tap","path":"Win_NewFloorWindow/Root/btnOK"}
{"cmd":"advance","seconds":30}
{"cmd":"probe","name":"coin.1"}
{"cmd":"focus","value":false}
{"cmd":"advance","seconds":310}
{"cmd":"probe","name":"coin.1"}
{"cmd":"focus","value":true}
{"cmd":"advance","frames":1}
{"cmd":"probe","name":"windows"}
{"cmd":"probe","name":"stats.awayPaidSeconds"}
{"cmd":"quit"}
)";

struct Away {
    double before, after;
    bool offlineWindow;
    double paidSeconds;
};

Away RunAway(bool window, bool background) {
    ScriptRunOptions o{"--seed 5", window, "", [background](const std::filesystem::path& save) {
                           SeedSave(save,
                                    background ? "INSERT INTO prefs VALUES('RunInBackground','int',1);" : "");
                       }};
    if (window) o.prefix = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" ") + kXvfb;
    ScriptRun r = RunScript(kAwayAndBack, o);
    EXPECT_EQ(r.status, 0) << r.stdoutText;
    const auto& a = r.answers;
    if (a.size() != 14u) {
        ADD_FAILURE() << r.stdoutText;
        return {};
    }
    return {a[5]["value"].get<double>(), a[8]["value"].get<double>(),
            a[11]["value"].dump().find("OfflineWindow") != std::string::npos, a[12]["value"].get<double>()};
}

// A game put away runs no frames: the coin store stands still while away, and the offline rule
// pays the absence once (the window opens, 300 s counted), headless and in a real window alike.
TEST(AwayPaidOnce, NothingRunsWhileAwayAndTheOfflineRulePays) {
    Away headless = RunAway(false, false);
    EXPECT_GT(headless.before, 0.0) << "the worker earned before leaving";
    EXPECT_EQ(headless.after, headless.before) << "no strike while away";
    EXPECT_TRUE(headless.offlineWindow);
    EXPECT_EQ(headless.paidSeconds, 300.0);
    if (!XvfbStarts()) GTEST_SKIP() << "Xvfb cannot be started here";
    Away window = RunAway(true, false);
    EXPECT_EQ(window.before, headless.before);
    EXPECT_EQ(window.after, window.before);
    EXPECT_TRUE(window.offlineWindow);
    EXPECT_EQ(window.paidSeconds, 300.0);
}

// "Keep running in the background": the factory earns while away, and that time is not paid again.
TEST(AwayPaidOnce, RunningInTheBackgroundEarnsInsteadOfTheOfflineRule) {
    Away a = RunAway(false, true);
    EXPECT_GT(a.after, a.before) << "the strikes went on";
    EXPECT_FALSE(a.offlineWindow);
    EXPECT_EQ(a.paidSeconds, 0.0);
}

}  // namespace
