#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsStore.h"
#include "support/ScriptRun.h"

namespace {

constexpr const char* kUnlock = "Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade";
constexpr const char* kUpgrade = "Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/btnUpgrade";

// A player's first minute, through taps only: floor 1 offered for free, opened, striking.
TEST(FactoryScript, AFreshGameOpensFloorOneByTapAndItsStrikesFillTheCoinStore) {
    ScriptRun r = RunScript(std::string(R"({"cmd":"advance","seconds":1}
{"cmd":"text","path":")") + kUnlock +
                            R"(/Text"}
{"cmd":"tap","path":")" + kUnlock +
                            R"("}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"probe","name":"coin.1"}
{"cmd":"advance","seconds":30}
{"cmd":"probe","name":"coin.1"}
{"cmd":"probe","name":"view.floors"}
{"cmd":"text","path":")" + kUpgrade +
                            R"(/Text"}
{"cmd":"quit"}
)");
    ASSERT_EQ(r.answers.size(), 10u) << r.stdoutText;
    EXPECT_EQ(r.status, 0) << r.stdoutText;
    EXPECT_EQ(r.answers[1]["text"], "Free");
    EXPECT_EQ(r.answers[3]["value"], 1);
    EXPECT_EQ(r.answers[4]["value"], 0);
    EXPECT_GT(r.answers[6]["value"].get<double>(), 0.0) << r.stdoutText;
    EXPECT_EQ(r.answers[7]["value"], nlohmann::json::array({1}));
    EXPECT_FALSE(r.answers[8]["text"].get<std::string>().empty());
}

// With cash in the save, one tap on the floor's button levels it and shows the next price.
TEST(FactoryScript, UpgradingFloorOneByTapShowsLevelTwoAndTheNextPrice) {
    ScriptRun r = RunScript(std::string(R"({"cmd":"advance","seconds":1}
{"cmd":"tap","path":")") + kUnlock +
                                R"("}
{"cmd":"advance","frames":2}
{"cmd":"text","path":")" + kUpgrade +
                                R"(/Text"}
{"cmd":"probe","name":"floor.1.upgradeCost"}
{"cmd":"tap","path":")" + kUpgrade +
                                R"("}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"text","path":")" + kUpgrade +
                                R"(/Text"}
{"cmd":"probe","name":"floor.1.upgradeCost"}
{"cmd":"text","path":"Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/level"}
{"cmd":"quit"}
)",
                            "", [](const std::filesystem::path& save) {
                                engine::PrefsStore store(save);
                                store.SetString("Gold", "1000000");
                                store.Save();
                            });
    ASSERT_EQ(r.answers.size(), 11u) << r.stdoutText;
    EXPECT_EQ(r.status, 0) << r.stdoutText;
    std::string before = r.answers[3]["text"];
    EXPECT_EQ(r.answers[6]["value"], 2);
    EXPECT_NE(r.answers[7]["text"], before);
    EXPECT_GT(r.answers[8]["value"].get<double>(), r.answers[4]["value"].get<double>());
    EXPECT_EQ(r.answers[9]["text"], "Lv2");
}

}  // namespace
