#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "support/ScriptRun.h"

namespace {

const std::string kRows = "Win_AchievementWindow/Root/BG/achievementBg/Scroll/achievements";

// Three goals of the first world already reached: a script (as a finger) claims each row by its
// own name, the later rows too, not only the first cell of the list.
TEST(AchievementScript, EveryReachedRowIsClaimedThroughItsOwnButton) {
    // The HUD's buttons come with the first income: floor 1 is opened first.
    std::string script = R"({"cmd":"advance","seconds":1}
{"cmd":"tap","path":"Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade"}
{"cmd":"advance","seconds":3}
{"cmd":"tap","path":"Win_NewFloorWindow/Root/btnOK"}
{"cmd":"advance","seconds":1}
{"cmd":"tap","path":"Win_MainWindow/Root/Bottom/btnAchievement"}
{"cmd":"advance","seconds":1}
{"cmd":"children","path":")" +
                         kRows + "\"}\n";
    for (int row : {3, 1, 2}) {
        script += R"({"cmd":"tap","path":")" + kRows + "/achievement_" + std::to_string(row) + R"(/BG/btnGet"}
{"cmd":"advance","seconds":0.5}
{"cmd":"tap","path":"Win_AchievementWindow/Root/Complete/btnOK"}
{"cmd":"advance","seconds":0.5}
)";
    }
    script += R"({"cmd":"probe","name":"achievements"}
{"cmd":"active","path":")" +
              kRows + R"(/achievement_4/BG/btnGet/unActive"}
{"cmd":"quit"}
)";
    ScriptRun r = RunScript(script, "--ads instant", [](const std::filesystem::path& save) {
        engine::PrefsStore store(save);
        for (int row : {1, 2, 3}) store.SetInt("AchievementCurValue_" + std::to_string(row), 20000);
        store.Save();
    });
    ASSERT_EQ(r.answers.size(), 23u) << r.stdoutText;
    for (const auto& a : r.answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    std::set<std::string> names;
    for (const auto& child : r.answers[7]["children"])
        if (child["active"].get<bool>()) names.insert(child["name"].get<std::string>());
    for (const char* name : {"achievement_1", "achievement_2", "achievement_3", "achievement_4"})
        EXPECT_TRUE(names.count(name)) << name << " in " << r.answers[7].dump();
    const auto& rows = r.answers[20]["value"];
    ASSERT_GE(rows.size(), 4u) << rows.dump();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i]["state"], "Complete") << rows[i].dump();
    EXPECT_EQ(rows[3]["state"], "Doing") << rows[3].dump();
    EXPECT_EQ(r.answers[21]["active"], true);  // the fourth goal is not reached: greyed
}

}  // namespace
