#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace {

// Unlock floor 1 with its "Free" button, let the worker strike for 30 s, then buy a level with
// the seeded cash through the floor's panel.
constexpr const char* kScript = R"({"cmd":"advance","seconds":1}
{"cmd":"text","path":"FactoryUI/Lock/btnUpgrade/Text"}
{"cmd":"tap","path":"FactoryUI/Lock/btnUpgrade"}
{"cmd":"advance","seconds":3}
{"cmd":"tap","path":"Win_NewFloorWindow/Root/btnOK"}
{"cmd":"advance","seconds":30}
{"cmd":"probe","name":"coin.1"}
{"cmd":"probe","name":"view.victims"}
{"cmd":"text","path":"Floor_1(Clone)/productLineUI/btnUpgrade/Text"}
{"cmd":"tap","path":"Floor_1(Clone)/productLineUI/btnUpgrade"}
{"cmd":"advance","frames":2}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"text","path":"Floor_1(Clone)/productLineUI/btnUpgrade/Text"}
{"cmd":"probe","name":"cash"}
{"cmd":"quit"}
)";

// The script in a real window (accelerated renderer, the pointer as SDL events) answers exactly
// as it does headless. Opening a floor announces it in the new-floor window, which OK closes.
TEST(WindowScript, UnlockAndStrikeGiveTheSameAnswersInAWindowAsHeadless) {
    if (!XvfbStarts()) GTEST_SKIP() << "Xvfb cannot be started here";
    // With cash in the save, the same seed for both runs.
    ScriptRunOptions o{"--seed 11", false, "", [](const std::filesystem::path& save) {
                           SeedSave(save, "INSERT INTO prefs VALUES('Gold','text','1000000');");
                       }};
    ScriptRun headless = RunScript(kScript, o);
    EXPECT_EQ(headless.status, 0) << headless.stdoutText;
    // The window's system libraries (D-Bus, the GL driver) keep allocations at exit; leak checks of
    // our own code are the headless run's.
    o.window = true;
    o.prefix = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" ") + kXvfb;
    ScriptRun window = RunScript(kScript, o);
    EXPECT_EQ(window.status, 0) << window.stdoutText;
    EXPECT_EQ(window.stdoutText, headless.stdoutText);

    const std::vector<nlohmann::json>& answers = headless.answers;
    ASSERT_EQ(answers.size(), 15u) << headless.stdoutText;
    for (const auto& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    EXPECT_EQ(answers[1]["text"], "Free");
    EXPECT_GT(answers[6]["value"].get<double>(), 0.0) << "the strikes earned into the coin store";
    EXPECT_GT(answers[7]["value"].get<int>(), 0) << "victims run the line";
    EXPECT_EQ(answers[11]["value"], 2);
    EXPECT_NE(answers[12]["text"], answers[8]["text"]) << "the next level's price";
    EXPECT_LT(answers[13]["value"].get<double>(), 1e6);
}

}  // namespace
