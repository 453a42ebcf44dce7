#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "game/ScriptRunner.h"
#include "platform/ui/RecycleList.h"
#include "support/EconomyWindowFixture.h"
#include "support/ScriptRun.h"
#include "ui/economy/ResetFloorWindow.h"
#include "ui/economy/UpgradeWindow.h"

namespace {

using nlohmann::json;

double Num(const json& answer) {
    return answer.at("value").get<double>();
}

// Two hours away, then the offline window through taps only: each way out pays its multiple of
// income x the counted time exactly once; an ad closed early pays nothing; short of diamonds
// pays nothing either.
TEST(EconomyScript, OfflineEarningsThroughTheWindowsButtons) {
    const char* absence = R"({"cmd":"focus","value":false}
{"cmd":"clock","advance":7200}
{"cmd":"focus","value":true}
{"cmd":"advance","seconds":1}
)";
    std::string script = std::string(R"({"cmd":"advance","seconds":3}
{"cmd":"probe","name":"windows"}
{"cmd":"probe","name":"income"}
{"cmd":"text","path":"Win_OfflineWindow/Root/BG/missionsBg/txtCount"}
{"cmd":"probe","name":"cash"}
{"cmd":"tap","path":"Win_OfflineWindow/Root/BG/btnClose"}
{"cmd":"advance","seconds":1}
{"cmd":"probe","name":"cash"}
)") + absence + R"({"cmd":"ad","next":"complete"}
{"cmd":"tap","path":"Win_OfflineWindow/Root/BG/btnAD"}
{"cmd":"tap","path":"Win_OfflineWindow/Root/BG/btnAD"}
{"cmd":"advance","seconds":4}
{"cmd":"probe","name":"cash"}
)" + absence + R"({"cmd":"tap","path":"Win_OfflineWindow/Root/BG/btnDiamond"}
{"cmd":"advance","seconds":1}
{"cmd":"probe","name":"cash"}
{"cmd":"probe","name":"diamonds"}
)" + absence + R"({"cmd":"ad","next":"cancel"}
{"cmd":"tap","path":"Win_OfflineWindow/Root/BG/btnAD"}
{"cmd":"advance","seconds":4}
{"cmd":"probe","name":"cash"}
{"cmd":"active","path":"Win_OfflineWindow"}
{"cmd":"tap","path":"Win_OfflineWindow/Root/BG/btnDiamond"}
{"cmd":"text","path":"Win_MsgTipWindow/Root/imgBG/txtTitle"}
{"cmd":"advance","seconds":3}
{"cmd":"probe","name":"cash"}
{"cmd":"probe","name":"diamonds"}
{"cmd":"active","path":"Win_OfflineWindow"}
{"cmd":"quit"}
)";
    ScriptRun r = RunScript(script, "", [](const std::filesystem::path& save) {
        long away = static_cast<long>(std::time(nullptr)) - 7200;
        SeedSave(save,
                 "INSERT INTO prefs VALUES ('FLOOR_LEVEL_1_1','int',10);"
                 "INSERT INTO prefs VALUES ('Gold','text','1000');"
                 "INSERT INTO prefs VALUES ('Diamond','text','60');"
                 "INSERT INTO prefs VALUES ('OfflineDate','text','" +
                     std::to_string(away) + "');");
    });
    ASSERT_EQ(r.status, 0) << r.stdoutText;
    const auto& a = r.answers;
    ASSERT_EQ(a.size(), 41u) << r.stdoutText;
    EXPECT_NE(a[1]["value"].dump().find("OfflineWindow"), std::string::npos) << a[1];
    double income = Num(a[2]);
    ASSERT_GT(income, 0);
    // The time away counts up to its cap of 300 s.
    double once = income * 300;
    EXPECT_NE(a[3]["text"], "0");
    double cash = Num(a[4]);
    EXPECT_EQ(cash, 1000);
    EXPECT_DOUBLE_EQ(Num(a[7]), std::nearbyint(cash + once));  // x1
    cash = Num(a[7]);
    EXPECT_DOUBLE_EQ(Num(a[16]), std::nearbyint(cash + 2 * once));  // x2, tapped twice
    cash = Num(a[16]);
    EXPECT_DOUBLE_EQ(Num(a[23]), std::nearbyint(cash + 3 * once));  // x3
    EXPECT_EQ(Num(a[24]), 10);
    cash = Num(a[23]);
    EXPECT_EQ(Num(a[32]), cash);  // an ad closed early
    EXPECT_EQ(a[33]["active"], true);
    EXPECT_EQ(a[35]["text"], "Not much diamonds");
    EXPECT_EQ(Num(a[37]), cash);
    EXPECT_EQ(Num(a[38]), 10);
    EXPECT_EQ(a[39]["active"], true);
}

// The same script language, in this process, where a test can open the window as the view that
// owns its button would (the floor panel's reset button, the HUD's research button).
class EconomyTaps : public EconomyWindowTest {
protected:
    std::vector<json> Run(const std::string& script) {
        ScriptRunner runner(*eng, nullptr);
        LinesRun run = RunLines(runner, script);
        failures = run.failures;
        return run.answers;
    }
    int failures = 0;
};

// A level-25 floor prestiged through the offer's ad button: level 1, prestige 1, and the floor
// earns twice what a plain level-1 floor earns.
TEST_F(EconomyTaps, PrestigeThroughTheAdButton) {
    StartGame([] { LocalSave::SetInt("FLOOR_LEVEL_1_1", 25); });
    FloorInfo* floor = FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(1);
    // What level 1 earns without prestige, for the comparison.
    floor->SetLevel(1);
    floor->RefreshData();
    double plainLevel1 = floor->GetPerSecondIncome();
    floor->SetLevel(25);
    floor->RefreshData();
    // The floor panel's reset button opens the prestige offer for its floor.
    auto a = Run(R"({"cmd":"advance","seconds":0.5}
{"cmd":"tap","path":"Floor_1(Clone)/productLineUI/btnReset"}
{"cmd":"advance","seconds":0.5}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"text","path":"Win_ResetFloorWindow/Root/BG/BG/txtProfit"}
{"cmd":"ad","next":"complete"}
{"cmd":"tap","path":"Win_ResetFloorWindow/Root/BG/Buttons/btnAD"}
{"cmd":"advance","seconds":0.5}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"probe","name":"floor.1.prestige"}
{"cmd":"probe","name":"income"}
{"cmd":"probe","name":"windows"}
)");
    ASSERT_EQ(failures, 0) << a.back();
    EXPECT_EQ(a[3]["value"], 25);
    EXPECT_EQ(a[4]["text"], "Profit + 100%");
    EXPECT_EQ(a[8]["value"], 1);
    EXPECT_EQ(a[9]["value"], 1);
    EXPECT_NEAR(Num(a[10]), 2 * plainLevel1, 1e-9 * plainLevel1);
    EXPECT_EQ(a[11]["value"].dump().find("ResetFloorWindow"), std::string::npos);
    EXPECT_EQ(eng->prefs().GetInt("FLOOR_PRESTIGE_LEVEL_1_1", 0), 1);
}

// A research level bought by tapping its row: the cash falls by the price the row showed and the
// income rises by the row's bonus (+10 % product price).
TEST_F(EconomyTaps, ResearchLevelBoughtByTappingItsRow) {
    StartGame([] {
        LocalSave::SetInt("FLOOR_LEVEL_1_1", 10);
        LocalSave::SetString("Gold", "900");
    });
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();  // as the HUD's research button does
    const std::string row = "Win_UpgradeWindow/Root/BG/Common/panel/upgrades/upgrade_2/BG/";
    auto a = Run(R"({"cmd":"advance","seconds":0.5}
{"cmd":"text","path":")" +
                 row + R"(txtName"}
{"cmd":"text","path":")" +
                 row + R"(txtDesc"}
{"cmd":"text","path":")" +
                 row + R"(Btns/btnUpgrade/txtCount"}
{"cmd":"probe","name":"cash"}
{"cmd":"probe","name":"income"}
{"cmd":"tap","path":")" +
                 row + R"(Btns/btnUpgrade"}
{"cmd":"advance","seconds":0.2}
{"cmd":"probe","name":"cash"}
{"cmd":"probe","name":"income"}
{"cmd":"text","path":")" +
                 row + R"(txtLv"}
{"cmd":"text","path":")" +
                 row + R"(fillBg/Text"}
)");
    ASSERT_EQ(failures, 0) << a.back();
    EXPECT_EQ(a[1]["text"], "Product price");
    EXPECT_EQ(a[2]["text"], "Floors earn +10% more per level");
    double shownPrice = std::stod(a[3]["text"].get<std::string>());
    EXPECT_EQ(Num(a[4]), 900);
    EXPECT_NEAR(Num(a[4]) - Num(a[8]), shownPrice, 0.5);
    EXPECT_NEAR(Num(a[9]) / Num(a[5]), 1.1, 1e-6);
    EXPECT_EQ(a[10]["text"], "LV 1");
    EXPECT_EQ(a[11]["text"], "+10%");
}

// Dragging the research list scrolls it; the few row objects are reused for the rows that come
// into sight, each renamed after the item it now shows.
TEST_F(EconomyTaps, TheResearchListScrollsByDragAndReusesItsRows) {
    StartGame();
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    auto a = Run(R"({"cmd":"advance","seconds":0.5}
{"cmd":"active","path":"Win_UpgradeWindow/Root/BG/Common/panel/upgrades/upgrade_1"}
{"cmd":"pointer","action":"down","x":540,"y":1500}
{"cmd":"pointer","action":"move","x":540,"y":1200}
{"cmd":"pointer","action":"move","x":540,"y":700}
{"cmd":"pointer","action":"move","x":540,"y":300}
{"cmd":"pointer","action":"up","x":540,"y":300}
{"cmd":"advance","seconds":1}
)");
    ASSERT_EQ(failures, 0);
    EXPECT_EQ(a[1]["active"], true);
    auto* list =
        Util::GetChildControl<engine::RecycleList>(Find("Win_UpgradeWindow/Root/BG/Common"), "panel");
    ASSERT_NE(list, nullptr);
    std::vector<int> ids = list->visibleIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_GT(*std::max_element(ids.begin(), ids.end()), static_cast<int>(ids.size()));
    EXPECT_LT(list->cellObjects(), static_cast<std::size_t>(list->count()));
    EXPECT_EQ(Find("Win_UpgradeWindow/Root/BG/Common/panel/upgrades/upgrade_1"), nullptr);
}

}  // namespace
