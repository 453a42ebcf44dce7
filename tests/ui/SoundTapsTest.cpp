/*
 * Drives the running game with JSON script lines (taps, time steps, probes) and checks which
 * sounds they cause. Tap and Advance build the lines, Run feeds them to a new ScriptRunner on the
 * current engine, and EffectsOf puts a script between two probes of the effect list and returns
 * what was added. The table test restarts the engine for each row; the other tests cover the
 * strike limit and the music and sound switches.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "framework/SoundMgr.h"
#include "game/ScriptRunner.h"
#include "support/EconomyWindowFixture.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// kFloor and kLine end in a slash so that a button's name can be appended, as in kFloor +
// "btnUpgrade"; kUnlock is already the whole path of a button.
const std::string kFloor = "Factory_Chicken(Clone)/Floors/Floor_1(Clone)/productLineUI/";
const std::string kLine = "Factory_Chicken(Clone)/Victim/productLineUI_victim/";
const std::string kUnlock = "Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade";

// Both helpers end their line with a newline, so scripts are joined with a plain +. Tap("A/B")
// gives {"cmd":"tap","path":"A/B"}; the path goes in as it is, so it must hold no quotes or
// backslashes.
std::string Tap(const std::string& path) {
    return R"({"cmd":"tap","path":")" + path + "\"}\n";
}
std::string Advance(double s) {
    return R"({"cmd":"advance","seconds":)" + std::to_string(s) + "}\n";
}

class SoundTaps : public EconomyWindowTest {
protected:
    // The answers come back in script order, one for each line, which is why callers can pick them
    // by index. A failed line is reported with the run's text, but the test goes on.
    std::vector<json> Run(const std::string& script) {
        ScriptRunner runner(*eng, nullptr);
        LinesRun run = RunLines(runner, script);
        EXPECT_EQ(run.failures, 0) << run.text;
        return run.answers;
    }
    // What the probe lists after `script` that it did not list before; the workers' strikes are
    // left out unless asked for (open floors strike while the taps run).
    std::vector<std::string> EffectsOf(const std::string& script, bool strikes = false) {
        const std::string probe = R"({"cmd":"probe","name":"audio.effects"})"
                                  "\n";
        // One run holds both probes and the script, so the first and last answers are the two
        // effect lists.
        auto a = Run(probe + script + probe);
        auto before = a.front()["value"].get<std::vector<std::string>>();
        auto after = a.back()["value"].get<std::vector<std::string>>();
        std::vector<std::string> added;
        // Relies on the list growing at its end: with 3 effects before and 5 after, entries 3 and
        // 4 are the new ones.
        for (std::size_t i = before.size(); i < after.size(); ++i)
            if (strikes || after[i] != sfx::kStrike) added.push_back(after[i]);
        return added;
    }
};

// One row of the table below. Only the effects of action are compared, and their order counts;
// whatever before plays is already in the first probe's list.
struct TapCase {
    const char* name;
    std::function<void()> seed;  // the save before the start
    std::string before;          // lines run first, not counted
    std::string action;          // the lines whose effects are compared
    std::vector<std::string> effects;
};

// Balances are saved as strings, levels as ints. The money covers the purchases in the table, and
// floor 1 starts at level 5, so rows using this seed need no unlocking tap first.
void RichWithFloorOne() {
    LocalSave::SetString("Gold", "1000000000");
    LocalSave::SetString("Diamond", "1000");
    LocalSave::SetInt("FLOOR_LEVEL_1_1", 5);
}

// Every kind of button clicks first; what the tap then does brings its own effect once.
TEST_F(SoundTaps, EachKindOfButtonClicksAndItsEventSounds) {
    // A tap that merely leads to the tested one belongs in before, or its click is counted too.
    // "new floor window OK" unlocks the floor in before and expects one click, while the settings
    // and mission rows have both taps in action and expect two.
    const std::vector<TapCase> cases = {
        {"free floor card", {}, Advance(1), Tap(kUnlock) + Advance(0.2), {"click", "floor_open"}},
        {"new floor window OK",
         {},
         Advance(1) + Tap(kUnlock) + Advance(3),
         Tap("Win_NewFloorWindow/Root/btnOK") + Advance(0.2),
         {"click"}},
        {"floor upgrade", RichWithFloorOne, Advance(1), Tap(kFloor + "btnUpgrade"), {"click", "upgrade"}},
        {"victim-line upgrade",
         RichWithFloorOne,
         Advance(1),
         Tap(kLine + "btnUpgrade"),
         {"click", "upgrade"}},
        {"victim-line upgrade without cash",
         [] { LocalSave::SetInt("FLOOR_LEVEL_1_1", 1); },
         Advance(1),
         Tap(kLine + "btnUpgrade"),
         {"click", "notice"}},
        // The floor's button answers a refused tap by its colour alone.
        {"floor upgrade without cash",
         [] { LocalSave::SetInt("FLOOR_LEVEL_1_1", 1); },
         Advance(1),
         Tap(kFloor + "btnUpgrade"),
         {"click"}},
        {"victim-line upgrade at the top level",
         [] {
             // With this much gold the refusal at level 25 comes from the level and not from the
             // price.
             LocalSave::SetString("Gold", "1000000000");
             LocalSave::SetInt("VICTIM_LEVEL_Victim_1", 25);
         },
         Advance(1),
         Tap(kLine + "btnUpgrade"),
         {"click", "notice"}},
        {"floor upgrade at the top level and the last prestige",
         [] {
             // Gold is plentiful here as well, so the missing upgrade sound cannot be put down to
             // the price.
             LocalSave::SetString("Gold", "1000000000");
             LocalSave::SetInt("FLOOR_LEVEL_1_1", 25);
             LocalSave::SetInt("FLOOR_PRESTIGE_LEVEL_1_1", 1);
         },
         Advance(1),
         Tap(kFloor + "btnUpgrade"),
         {"click"}},
        {"collect",
         RichWithFloorOne,
         Advance(20),
         Tap("Win_MainWindow/Root/Bottom/btnCollect"),
         {"click", "collect"}},
        {"settings gear and a switch",
         RichWithFloorOne,
         Advance(1),
         Tap("Win_TopDataWindow/Root/up/btnSettings") + Advance(1) +
             Tap("Win_SettingsWindow/Root/BG/rowVibrate/btn"),
         {"click", "click"}},
        {"mission window and its close",
         RichWithFloorOne,
         Advance(1),
         Tap("Win_MainWindow/Root/Bottom/btnMisson") + Advance(1) + Tap("Win_MissionWindow/Root/BG/btnClose"),
         {"click", "click"}},
        {"manager window",
         RichWithFloorOne,
         Advance(1),
         Tap("Win_MainWindow/Root/Top/LeftPanel/CEO/Ceo00/BtnCeo"),
         {"click"}},
        {"wheel spin and stop",
         RichWithFloorOne,
         Advance(1) + Tap("Win_MainWindow/Root/Top/btnSpin") + Advance(1),
         Tap("Win_SpinWindow/Root/BG/btnHire") + Advance(4),
         {"click", "spin", "spin_stop", "reward"}},
        {"shop boost",
         RichWithFloorOne,
         Advance(1) + Tap("Win_MainWindow/Root/Bottom/btnShop") + Advance(1),
         Tap("Win_ShopWindow/Root/Scroll/groups/Boost/plane/item_1/BG/btnBuy"),
         {"click", "notice", "purchase"}},
        {"research level",
         RichWithFloorOne,
         Advance(1) + Tap("Win_MainWindow/Root/Bottom/btnUpgrade") + Advance(1),
         Tap("Win_UpgradeWindow/Root/BG/Common/panel/upgrades/upgrade_2/BG/Btns/btnUpgrade"),
         {"click", "upgrade"}},
        {"manager hire",
         RichWithFloorOne,
         Advance(1) + Tap("Win_MainWindow/Root/Top/LeftPanel/CEO/Ceo00/BtnCeo") + Advance(1),
         Tap("Win_CEOWindow/Root/BG/hire/btnHire"),
         {"click", "upgrade"}},
        {"notice close",
         {},
         Advance(1) + Tap(kLine + "btnUpgrade") + Advance(0.5),
         Tap("Win_MsgTipWindow/Root/btnClose"),
         {"click"}},
        {"prestige",
         [] { LocalSave::SetInt("FLOOR_LEVEL_1_1", 25); },
         Advance(1) + Tap(kFloor + "btnReset") + Advance(1),
         Tap("Win_ResetFloorWindow/Root/BG/Buttons/btnAD") + Advance(1),
         {"click", "prestige"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps the gold, levels and open windows of one row out of the
        // next. The seed is handed to StartGame because the save must be filled before the game
        // reads it.
        Stop();
        Start(DefaultOptions());
        StartGame(c.seed);
        Run(c.before);
        EXPECT_EQ(EffectsOf(c.action), c.effects);
    }
}

// The workers' strikes sound, softly and at most once per 0.1 s however many floors strike.
TEST_F(SoundTaps, StrikesSoundAndAreThrottled) {
    StartGame([] {
        for (int floor = 1; floor <= 3; ++floor)
            LocalSave::SetInt("FLOOR_LEVEL_" + std::to_string(floor) + "_1", 20);
    });
    // Asks for the strikes as well, which EffectsOf drops by default; the script has no taps, so
    // whatever is listed comes from the game itself.
    auto effects = EffectsOf(Advance(30), true);
    int strikes = 0;
    for (const auto& e : effects) strikes += e == sfx::kStrike ? 1 : 0;
    EXPECT_GT(strikes, 5);
    // 30 s with at most one strike per 0.1 s gives 300 as the upper bound, however many of the
    // three floors strike together.
    EXPECT_LE(strikes, 30 * 10);
    // Nothing else plays while nobody touches the phone.
    EXPECT_EQ(strikes, static_cast<int>(effects.size()));
}

// The music starts with the main screen, follows its switch at once and holds while the phone
// is away; with sound off, taps play nothing.
TEST_F(SoundTaps, MusicFollowsItsSwitchAndTheFocus) {
    StartGame(RichWithFloorOne);
    const std::string music = R"({"cmd":"probe","name":"audio.music"})"
                              "\n";
    // Answers are picked by position below: 0 is the first music probe, 1 to 3 are the settings
    // tap, the wait and the switch tap, 4 is a probe, 5 the second switch tap, 6 a probe, 7 focus
    // lost, 8 a probe, 9 focus back, 10 the last probe. A line added in the middle shifts the
    // later indices.
    auto a = Run(music + Tap("Win_TopDataWindow/Root/up/btnSettings") + Advance(1) +
                 Tap("Win_SettingsWindow/Root/BG/rowMusic/btn") + music +
                 Tap("Win_SettingsWindow/Root/BG/rowMusic/btn") + music +
                 R"({"cmd":"focus","value":false})"
                 "\n" +
                 music +
                 R"({"cmd":"focus","value":true})"
                 "\n" +
                 music);
    json on = {{"clip", "bgm"}, {"playing", true}};
    json off = {{"clip", "bgm"}, {"playing", false}};
    EXPECT_EQ(a[0]["value"], on);
    EXPECT_EQ(a[4]["value"], off);
    EXPECT_EQ(a[6]["value"], on);
    EXPECT_EQ(a[8]["value"], off);
    EXPECT_EQ(a[10]["value"], on);
    // The music switch was tapped twice, so the saved setting must be on again; losing the focus
    // must not have changed it. An unset value counts as on through the default of 1.
    EXPECT_FALSE(eng->prefs().GetInt("OpenMusic", 1) == 0);
    // A minute of music at least, so the loop is not heard turning over.
    EXPECT_GE(SoundMgr::Instance().GetMusicLength(), 60.0f);

    // The settings window is still open from the run above. Four taps give two clicks: the one
    // that turns sound off still clicks, the vibrate tap is silent, the one that turns sound on is
    // silent too, and the last clicks again.
    EXPECT_EQ(
        EffectsOf(Advance(0.2) + Tap("Win_SettingsWindow/Root/BG/rowSound/btn") + Advance(0.2) +
                  Tap("Win_SettingsWindow/Root/BG/rowVibrate/btn") + Advance(0.2) +
                  Tap("Win_SettingsWindow/Root/BG/rowSound/btn") + Advance(0.2) +
                  Tap("Win_SettingsWindow/Root/BG/rowVibrate/btn")),
        (std::vector<std::string>{"click", "click"}));  // the first tap (the switch still on) and the last
}

}  // namespace
