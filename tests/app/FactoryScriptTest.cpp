#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsStore.h"
#include "support/ScriptRun.h"

namespace {

constexpr const char* kUnlock = "Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade";
constexpr const char* kUpgrade = "Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/btnUpgrade";

// Floor 1 opened by its card and the congratulation closed: the start of every later look.
std::string OpenFloorOne() {
    return std::string(R"({"cmd":"advance","seconds":1}
{"cmd":"tap","path":")") +
           kUnlock + R"("}
{"cmd":"advance","seconds":3}
{"cmd":"tap","path":"Win_NewFloorWindow/Root/btnOK"}
)";
}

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

// The victim line's panel stands in sight beside the line, clear of the HUD, upright and on a
// wide window: a tap on each of its parts lands on the panel, not on a HUD button over it.
TEST(FactoryScript, TheLinesPanelIsInSightAndClearOfTheHudOnEveryShape) {
    const std::string panel = "Factory_Chicken(Clone)/Victim/productLineUI_victim/";
    std::string script = OpenFloorOne() + R"({"cmd":"advance","seconds":1}
)";
    // Its parts that take taps, from the left end to the right: the stars, then the button
    // (last: without cash its tap opens a notice).
    const char* parts[] = {"stars/star0", "stars/star4", "btnUpgrade"};
    for (const char* part : parts) script += R"({"cmd":"tap","path":")" + panel + part + "\"}\n";
    for (const char* size : {"540x960", "720x1280", "960x540", "1280x720"}) {
        SCOPED_TRACE(size);
        ScriptRun r = RunScript(script, std::string("--ads instant --size ") + size);
        ASSERT_EQ(r.answers.size(), 5 + std::size(parts)) << r.stdoutText;
        for (const auto& a : r.answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    }
}

// Five minutes in, the HUD's tip column holds its four offers; at the start camera of an upright
// phone (and a taller one) a finger still reaches every button of the factory.
TEST(FactoryScript, TipsShowingCoverNoFactoryButtonAtTheStartCamera) {
    const std::string paths[] = {"Factory_Chicken(Clone)/Victim/productLineUI_victim/btnUpgrade",
                                 "Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/btnUpgrade",
                                 kUnlock};
    std::string script = OpenFloorOne() + R"({"cmd":"advance","seconds":300}
{"cmd":"children","path":"Win_MainWindow/Root/Top/LeftPanel/Tip"}
)";
    for (const std::string& path : paths) script += R"({"cmd":"where","path":")" + path + "\"}\n";
    for (const char* size : {"540x960", "720x1280", "540x1170"}) {
        SCOPED_TRACE(size);
        ScriptRun r = RunScript(script, std::string("--ads instant --seed 1 --size ") + size);
        ASSERT_EQ(r.answers.size(), 6 + std::size(paths)) << r.stdoutText;
        int tips = 0;
        for (const auto& child : r.answers[5]["children"]) tips += child["active"].get<bool>() ? 1 : 0;
        EXPECT_EQ(tips, 4) << r.answers[5].dump();
        for (std::size_t i = 0; i < std::size(paths); ++i)
            EXPECT_TRUE(r.answers[6 + i].value("visible", false))
                << paths[i] << ": " << r.answers[6 + i].dump();
    }
}

}  // namespace

namespace {

constexpr const char* kHand = "Win_MainWindow/Root/GuideHand";
constexpr const char* kBuy = "Win_MainWindow/Root/btnBuyAmount";

// The hand leads a new player through the free floor, the first collect and the first level, each
// step ending when done; a game that stored the end never shows it again.
TEST(FactoryScript, TheFirstMinuteGuidePointsAtThreeThingsInTurnAndNeverReturns) {
    std::string hand = std::string(R"({"cmd":"active","path":")") + kHand + "\"}\n";
    ScriptRun r = RunScript(std::string(R"({"cmd":"advance","seconds":1}
)") + hand + R"({"cmd":"tap","path":")" +
                            kUnlock + R"("}
{"cmd":"advance","seconds":3}
{"cmd":"tap","path":"Win_NewFloorWindow/Root/btnOK"}
{"cmd":"advance","seconds":20}
)" + hand + R"({"cmd":"tap","path":"Win_MainWindow/Root/Bottom/btnCollect"}
{"cmd":"advance","seconds":1}
)" + hand + R"({"cmd":"probe","name":"store.GuideStep"}
{"cmd":"tap","path":")" + kUpgrade +
                            R"("}
{"cmd":"advance","seconds":1}
)" + hand + R"({"cmd":"probe","name":"store.GuideStep"}
{"cmd":"quit"}
)");
    ASSERT_EQ(r.answers.size(), 16u) << r.stdoutText;
    EXPECT_EQ(r.status, 0) << r.stdoutText;
    EXPECT_EQ(r.answers[1]["active"], true);  // on the free card
    EXPECT_EQ(r.answers[6]["active"], true);  // on the collect button
    EXPECT_EQ(r.answers[9]["active"], true);  // on floor 1's upgrade button
    EXPECT_EQ(r.answers[10]["value"], 2);
    EXPECT_EQ(r.answers[13]["active"], false);
    EXPECT_EQ(r.answers[14]["value"], 3);

    ScriptRun again = RunScript(std::string(R"({"cmd":"advance","seconds":2}
)") + hand + R"({"cmd":"quit"}
)",
                                "", [](const std::filesystem::path& save) {
                                    SeedSave(save, "INSERT INTO prefs VALUES ('GuideStep', 'int', 3);");
                                });
    ASSERT_EQ(again.answers.size(), 3u) << again.stdoutText;
    EXPECT_EQ(again.answers[1]["active"], false);
}

// The guide hand bobs in steps (16 a second), so most frames show the same picture: over 24
// frames it moves a handful of times, never every frame, and it does move.
TEST(FactoryScript, TheGuideHandBobsInStepsNotEveryFrame) {
    std::string script = R"({"cmd":"advance","seconds":1}
)";
    for (int i = 0; i < 24; ++i)
        script += std::string(R"({"cmd":"where","path":")") + kHand + R"("}
{"cmd":"advance","seconds":0.016}
)";
    ScriptRun r = RunScript(script + R"({"cmd":"quit"}
)");
    ASSERT_EQ(r.answers.size(), 50u) << r.stdoutText;
    int moves = 0;
    for (std::size_t i = 3; i < 49; i += 2) {
        ASSERT_TRUE(r.answers[i].contains("y")) << r.stdoutText;
        if (r.answers[i]["y"] != r.answers[i - 2]["y"]) ++moves;
    }
    EXPECT_GE(moves, 2);
    EXPECT_LE(moves, 8);
}

// The toggle cycles and is kept; at x10 floor 1's button buys ten levels in one tap.
TEST(FactoryScript, TheBuyToggleCyclesAndTenLevelsGoInOneTap) {
    std::string label = std::string(R"({"cmd":"text","path":")") + kBuy + "\"}\n";
    std::string toggle = std::string(R"({"cmd":"tap","path":")") + kBuy + "\"}\n";
    ScriptRun r = RunScript(OpenFloorOne() + R"({"cmd":"advance","seconds":2}
)" + label + toggle + label + toggle +
                                label + toggle + label + toggle + label + toggle +
                                R"({"cmd":"probe","name":"store.BuyAmount"}
{"cmd":"tap","path":")" + kUpgrade +
                                R"("}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"probe","name":"audio.effects"}
{"cmd":"quit"}
)",
                            "", [](const std::filesystem::path& save) {
                                SeedSave(save, "INSERT INTO prefs VALUES ('Gold', 'text', '1000000');");
                            });
    ASSERT_EQ(r.answers.size(), 20u) << r.stdoutText;
    EXPECT_EQ(r.status, 0) << r.stdoutText;
    std::string seen;
    for (std::size_t i : {5u, 7u, 9u, 11u, 13u}) seen += r.answers[i]["text"].get<std::string>() + " ";
    EXPECT_EQ(seen, "x1 x10 x100 Max x1 ");
    EXPECT_EQ(r.answers[15]["value"], 10);
    EXPECT_EQ(r.answers[17]["value"], 11);
    // Ten levels, one upgrade effect.
    int upgrades = 0;
    for (const auto& name : r.answers[18]["value"]) upgrades += name == "upgrade" ? 1 : 0;
    EXPECT_EQ(upgrades, 1) << r.answers[18].dump();
}

// The congratulation names what opened: the floor, its worker and what it earns.
TEST(FactoryScript, TheNewFloorWindowNamesTheFloorItsWorkerAndItsIncome) {
    ScriptRun r = RunScript(std::string(R"({"cmd":"advance","seconds":1}
{"cmd":"tap","path":")") + kUnlock +
                            R"("}
{"cmd":"advance","seconds":3}
{"cmd":"text","path":"Win_NewFloorWindow/Root/txtHead"}
{"cmd":"text","path":"Win_NewFloorWindow/Root/txtWorker"}
{"cmd":"text","path":"Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/TextEfficiency"}
{"cmd":"quit"}
)");
    ASSERT_EQ(r.answers.size(), 7u) << r.stdoutText;
    EXPECT_EQ(r.answers[3]["text"], "Floor 1 is open");
    // The same income the floor's own panel shows.
    EXPECT_EQ(r.answers[4]["text"], "Fox earns " + r.answers[5]["text"].get<std::string>());
}

}  // namespace
