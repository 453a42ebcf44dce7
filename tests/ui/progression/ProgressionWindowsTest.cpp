/*
 * Plays the progression windows as a player would and compares what they show with what the model
 * holds. A test prepares managers, missions or tip offers, opens a window, taps controls by their
 * object path and reads back texts and visibility. Probe gives the balances, levels and counters
 * without going through the window, so a wrong label and a wrong payment fail separately. Advance
 * moves game time, which lets the tests look into the middle of slides and delayed buttons.
 * Balances are compared exactly, so paying twice fails just as paying nothing does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "progression/AchievementMgr.h"
#include "progression/CEOMgr.h"
#include "progression/MissionMgr.h"
#include "progression/TipGift.h"
#include "progression/TipGuide.h"
#include "progression/TipGuideInfo.h"
#include "progression/TipMgr.h"
#include "progression/UpgradeMgr.h"
#include "refdata/LanguageMgr.h"
#include "support/LaunchedGame.h"
#include "ui/WindowMgr.h"
#include "ui/progression/CEOUpgradeWindow.h"
#include "ui/progression/MissionWindow.h"
#include "ui/progression/TipGiftWindow.h"
#include "ui/progression/TipGuideWindow.h"

namespace {

// The windows are opened as the HUD's buttons open them (WindowMgr, the tip windows' entry
// points); everything inside them is driven by taps.
class ProgressionWindows : public LaunchedGame {
protected:
    // Both paths are prefixes: a card number is appended directly to kMission, while kCEO already
    // ends in a slash.
    static constexpr const char* kMission = "Win_MissionWindow/Root/BG/missions/mission_";
    static constexpr const char* kCEO = "Win_CEOWindow/Root/BG/";

    // Floor 1 of the first factory open: the game earns.
    void OpenFirstFloor() {
        FloorInfo* floor = FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1);
        // A fatal assertion leaves this helper but not the test that called it; the test is marked
        // failed and still runs on.
        ASSERT_TRUE(floor->TryUnlock(true, false));
        Advance(0.1);
        ASSERT_GT(Probe("income").get<double>(), 0.0);
        // The factory views announce the new floor; the player closes that window first.
        Advance(3.0);
        WindowMgr::Instance().CloseWindow("NewFloorWindow");
        Advance(0.5);
    }
    void Open(const char* window) {
        WindowMgr::Instance().OpenWindow(window);
        Advance(0.3);
    }
    // Feeds played minutes to the missions by message, so a target of many minutes is reached
    // without advancing the game that long.
    static void PlayMinutes(double minutes) {
        Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, minutes, 0);
    }
    // Horizontal offset of a card's background, 0 at rest, positive to the right. A card that is
    // not found gives -1e9, which no check for the resting place can mistake for 0.
    float BgX(int card) {
        auto* go = MissionWindow::Instance()->gameObject().Find("Root/BG/missions/mission_" +
                                                                std::to_string(card) + "/BG");
        return go ? go->GetComponent<engine::RectTransform>()->anchoredPosition().x : -1e9f;
    }
    // Index of the slot holding the play-time mission, or -1 if there is none. Callers use it both
    // as a position in the probe's array and as the card number, so the two numberings must agree.
    int PlaySlot() {
        for (const auto& slot : Probe("missions"))
            if (slot["type"] == "PlayTime") return slot["index"].get<int>();
        return -1;
    }
};

TEST_F(ProgressionWindows, ACollectedMissionPaysOnceSlidesOutAndTheNextOneSlidesIn) {
    int slot = PlaySlot();
    ASSERT_GE(slot, 0);
    std::string card = std::string(kMission + 0) + std::to_string(slot);
    // Target and reward are read now because collecting puts the next mission into the same slot.
    double target = Probe("missions")[slot]["target"].get<double>();
    int reward = Probe("missions")[slot]["reward"].get<int>();
    Open("MissionWindow");
    EXPECT_TRUE(Active(card + "/BG/btnCollect/btnCollectUnactive"));
    // Tap reports that the tap landed, not that it achieved anything; the unchanged balance shows
    // that the unfinished mission paid nothing.
    EXPECT_TRUE(Tap(card + "/BG/btnCollect"));  // not finished: nothing
    EXPECT_EQ(Probe("diamonds"), 0.0);

    PlayMinutes(target);
    // The window is already open, so the card has to follow the progress message without being
    // reopened.
    EXPECT_FALSE(Active(card + "/BG/btnCollect/btnCollectUnactive"));
    std::string goal = std::to_string(static_cast<int>(target));
    EXPECT_EQ(Text(card + "/BG/fillBg/Text"), goal + "/" + goal);
    EXPECT_TRUE(Tap(card + "/BG/btnCollect"));
    // The reward is paid on the tap itself, before the card has moved.
    EXPECT_EQ(Probe("diamonds"), static_cast<double>(reward));
    EXPECT_TRUE(MissionWindow::Instance()->inAnim);
    Advance(0.25);
    EXPECT_GT(BgX(slot), 100.0f);  // on its way out to the right
    Tap(card + "/BG/btnCollect");  // a tap on the sliding card (if it lands at all) does nothing
    EXPECT_EQ(Probe("diamonds"), static_cast<double>(reward));
    Advance(0.3);
    EXPECT_LT(BgX(slot), -100.0f);  // back from the left with the next mission
    // The flag drops while the card is still sliding in: 0.55 s after the tap it is false with the
    // card left of -100, and 0.6 s later the card rests at 0. It therefore cannot be used to tell
    // that a card has come to rest.
    EXPECT_FALSE(MissionWindow::Instance()->inAnim);
    Advance(0.6);
    EXPECT_FLOAT_EQ(BgX(slot), 0.0f);
    auto next = Probe("missions")[slot];
    EXPECT_EQ(next["cur"], 0.0);
    EXPECT_GT(next["target"].get<double>(), 0.0);
    EXPECT_EQ(Text(card + "/BG/Text"), "Play for " + std::to_string(next["target"].get<int>()) + "m");
    EXPECT_TRUE(Active(card + "/BG/btnCollect/btnCollectUnactive"));
    EXPECT_EQ(Probe("diamonds"), static_cast<double>(reward));
}

TEST_F(ProgressionWindows, TwoCardsCollectedTogetherBothComeBack) {
    // Two finished missions of two slots: the first card's slide must not cut the second's short.
    MissionInfo* a = MissionMgr::Instance().GetMissionInfo(1);
    MissionInfo* b = MissionMgr::Instance().GetMissionInfo(2);
    // Targets of 10 with rewards of 4 and 5, each filled exactly, so collecting both must give 4 +
    // 5 = 9 diamonds.
    a->SetData(MissionType::Earn, 10, 4);
    b->SetData(MissionType::Spend, 10, 5);
    a->AddValue(10);
    b->AddValue(10);
    Open("MissionWindow");
    ASSERT_TRUE(Tap(std::string(kMission) + "1/BG/btnCollect"));
    // The taps are 0.2 s apart so that the slides overlap. At the check below, the first card is
    // 0.55 s into its slide and the second 0.35 s, which puts them in different phases.
    Advance(0.2);
    ASSERT_TRUE(Tap(std::string(kMission) + "2/BG/btnCollect"));
    EXPECT_EQ(Probe("diamonds"), 9.0);
    Advance(0.35);  // the first is sliding in, the second still out
    EXPECT_GT(BgX(2), 100.0f);
    Advance(1.5);
    // Hidden cards are skipped, as their position says nothing about a finished slide.
    for (int card : {0, 1, 2})
        if (Active(std::string(kMission) + std::to_string(card))) {
            EXPECT_FLOAT_EQ(BgX(card), 0.0f) << card;
        }
    // With two slides sharing one flag, it must be clear once both have ended, or later taps would
    // stay blocked.
    EXPECT_FALSE(MissionWindow::Instance()->inAnim);
}

TEST_F(ProgressionWindows, AMissionWithoutATargetIsNeverCollectable) {
    MissionInfo* slot = MissionMgr::Instance().GetMissionInfo(1);
    // With target 0 and value 50, a bare test of value against target (50 >= 0) would call the
    // mission finished and pay 6 diamonds. The missing target has to be ruled out separately.
    slot->SetData(MissionType::Earn, 0, 6);
    slot->SetCurValue(50);
    Open("MissionWindow");
    std::string card = std::string(kMission) + "1";
    ASSERT_TRUE(Active(card));
    EXPECT_TRUE(Active(card + "/BG/btnCollect/btnCollectUnactive"));
    EXPECT_TRUE(Tap(card + "/BG/btnCollect"));
    // Long enough to expose a slide started by mistake: a collected card is still far to the left
    // about 0.55 s after its tap.
    Advance(0.6);
    EXPECT_EQ(Probe("diamonds"), 0.0);
    EXPECT_FLOAT_EQ(BgX(1), 0.0f);
}

TEST_F(ProgressionWindows, TheFirstHireIsFreeAndRaisesIncomeByItsSkill) {
    OpenFirstFloor();
    // Income is read before the hire so that the check below can compare a ratio and does not
    // depend on the floor's actual earnings.
    double before = Probe("income").get<double>();
    Open("CEOWindow");
    EXPECT_EQ(Text(std::string(kCEO) + "hire/btnHire/txtCount"), "Free");
    EXPECT_TRUE(Active(std::string(kCEO) + "CEOBG/CEOS/CEO_0/unactive"));
    ASSERT_TRUE(Tap(std::string(kCEO) + "hire/btnHire"));
    Advance(0.1);
    // The balance started at 0 and is still 0, so the hire charged nothing.
    EXPECT_EQ(Probe("diamonds"), 0.0);
    EXPECT_EQ(Probe("managers")[0]["lv"], 1);
    EXPECT_FALSE(Active(std::string(kCEO) + "CEOBG/CEOS/CEO_0/unactive"));
    EXPECT_EQ(Text(std::string(kCEO) + "CEOBG/CEOS/CEO_0/BG/Text"), "Lv 1");
    EXPECT_EQ(Text(std::string(kCEO) + "CEOBG/CEOS/CEO_0/BG/Text (2)"), "+10% profit of every floor");
    EXPECT_EQ(Text(std::string(kCEO) + "hire/btnHire/txtCount"), "20");
    // Henrietta's Profits skill adds 0.1 per level to every floor's gain.
    EXPECT_NEAR(Probe("income").get<double>() / before, 1.1, 1e-5);

    // The second hire costs 20 diamonds the player does not have.
    ASSERT_TRUE(Tap(std::string(kCEO) + "hire/btnHire"));
    // The tap lands and is answered by a notice; the hire counter staying at 1 shows that no
    // manager was taken on credit.
    EXPECT_EQ(Text("Win_MsgTipWindow/Root/imgBG/txtTitle"), "Not much diamonds");
    EXPECT_EQ(Probe("managerHires"), 1);
}

TEST_F(ProgressionWindows, ManagerLevelsUpToFiveWhereTheDetailShowsMax) {
    CEOInfo* ceo = CEOMgr::Instance().infoList[0].get();
    // Takes the manager from level 0 to 1 without payment, so the whole 100 diamonds are left for
    // the four paid levels.
    ceo->Upgrade(true);
    CurrencyMgr::Instance().AddDiamond(100);
    Open("CEOUpgradeWindow");
    CEOUpgradeWindow::Instance()->SetData(ceo);
    const std::string bg = "Win_CEOUpgradeWindow/Root/BG/";
    EXPECT_EQ(Text(bg + "title"), "Henrietta");
    // Level price: Cost 10 + 2 x Lv - 2.
    for (int lv = 1; lv < 5; ++lv) {
        EXPECT_EQ(Text(bg + "btnHire/txtCount"), std::to_string(10 + 2 * lv - 2)) << lv;
        ASSERT_TRUE(Tap(bg + "btnHire"));
    }
    EXPECT_EQ(ceo->Lv(), 5);
    // The prices at levels 1 to 4 are 10, 12, 14 and 16, together 52, which leaves 48 of the 100
    // diamonds.
    EXPECT_EQ(Probe("diamonds"), 100.0 - (10 + 12 + 14 + 16));
    EXPECT_EQ(Text(bg + "btnHire/txtCount"), "Max");
    // Five levels at 10% each.
    EXPECT_EQ(Text(bg + "Text (2)"), "+50% profit of every floor");
    // The tap's result is ignored because it makes no difference whether the button still takes
    // taps at the top level; level and balance must both stay put.
    Tap(bg + "btnHire");
    EXPECT_EQ(ceo->Lv(), 5);
    EXPECT_EQ(Probe("diamonds"), 48.0);
    Open("CEOWindow");
    EXPECT_EQ(Text(std::string(kCEO) + "CEOBG/CEOS/CEO_0/BG/Text"), "Lv 5");
    EXPECT_FALSE(Active(std::string(kCEO) + "CEOBG/CEOS/CEO_0/BG/btnCollect"));
}

// A manager's name is a text like any other: the card and the detail show it in the player's
// language, while the probes keep the table's name.
TEST_F(ProgressionWindows, ManagerNamesFollowTheLanguage) {
    CEOInfo* ceo = CEOMgr::Instance().infoList[0].get();
    ceo->Upgrade(true);
    // The first element names the pair type, which the braced elements after it take over.
    for (auto [code, name] : {std::pair{"de", "Henriette"}, {"ja", "ヘンリエッタ"}, {"en", "Henrietta"}}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(LanguageMgr::Instance().SetLanguage(code));
        Open("CEOWindow");
        EXPECT_EQ(Text(std::string(kCEO) + "CEOBG/CEOS/CEO_0/BG/Text (1)"), name);
        Open("CEOUpgradeWindow");
        CEOUpgradeWindow::Instance()->SetData(ceo);
        EXPECT_EQ(Text("Win_CEOUpgradeWindow/Root/BG/title"), name);
        // Both windows are closed so that the next pass opens them afresh in the next language.
        WindowMgr::Instance().CloseWindow("CEOUpgradeWindow");
        WindowMgr::Instance().CloseWindow("CEOWindow");
        Advance(0.5);
    }
    EXPECT_EQ(ceo->GetName(), "Henrietta");
}

TEST_F(ProgressionWindows, TheGiftShowsOkAfterTwoSecondsAndTheAdPaysTenTimes) {
    OpenFirstFloor();
    auto& gifts = TipMgr::Instance().tipGift;
    TipInfo* offer = gifts.GetGiftTip(TipGiftType::Cash);
    ASSERT_NE(offer, nullptr);
    // The test opens the window itself instead of going through the offer on the main screen, so
    // it takes the slot by hand. Without this, the count at the end could not show that closing
    // gave a slot back.
    gifts.ChangeShowCount(1);  // the offer is on screen
    TipGiftWindow::Instance()->OpenWindow(offer);
    // The two waits straddle the two-second mark: hidden at 1.9 s, shown at 2.1 s.
    Advance(1.9);
    const std::string bg = "Win_TipGiftWindow/Root/BG/";
    EXPECT_FALSE(Active(bg + "btnOK"));
    Advance(0.2);
    EXPECT_TRUE(Active(bg + "btnOK"));
    EXPECT_EQ(Text(bg + "title"), "RANDOM GIFT");
    EXPECT_EQ(Text(bg + "btnAD/layout/txtMul"), "x10");
    // The amount is taken from the window, not written as a constant, and both labels are checked
    // against it with the same number format.
    double reward = TipGiftWindow::Instance()->reward;
    ASSERT_GT(reward, 0.0);
    EXPECT_EQ(Text(bg + "txtCount"), ToolMgr::ACNum(reward, false, 3));
    EXPECT_EQ(Text(bg + "btnAD/txtCount"), ToolMgr::ACNum(reward * 10, false, 3));

    // No ad: only the notice, the gift stays.
    NextAd("unavailable");
    ASSERT_TRUE(Tap(bg + "btnAD"));
    EXPECT_EQ(Text("Win_MsgTipWindow/Root/imgBG/txtTitle"), "Please wait, AD not ready");
    EXPECT_TRUE(IsOpen("TipGiftWindow"));
    double cash = Probe("cash").get<double>();
    NextAd("complete");
    ASSERT_TRUE(Tap(bg + "btnAD"));
    Advance(0.3);
    // The reward is multiplied first and rounded afterwards: 12.34 would pay 123, not ten times
    // 12. The label shows the unrounded product in short form, so it is no substitute for this
    // check.
    EXPECT_DOUBLE_EQ(Probe("cash").get<double>(), cash + std::nearbyint(reward * 10));
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_EQ(Probe("tipShowCount")["gift"], 0);  // the slot is given back
}

TEST_F(ProgressionWindows, AGiftClosedWithoutCollectingPaysNothingAndGivesTheSlotBack) {
    OpenFirstFloor();
    auto& gifts = TipMgr::Instance().tipGift;
    TipInfo* offer = gifts.GetGiftTip(TipGiftType::Cash);
    gifts.ChangeShowCount(1);
    TipGiftWindow::Instance()->OpenWindow(offer);
    Advance(0.5);
    // This balance serves both halves of the test: closing must leave it unchanged, so the second
    // showing can still be measured against it.
    double cash = Probe("cash").get<double>();
    ASSERT_TRUE(Tap("Win_TipGiftWindow/Root/BG/btnClose"));
    Advance(0.3);
    EXPECT_FALSE(IsOpen("TipGiftWindow"));
    EXPECT_EQ(Probe("cash").get<double>(), cash);
    EXPECT_EQ(Probe("tipShowCount")["gift"], 0);
    // The routine that shows OK belongs to that showing: a new one starts hidden again.
    gifts.ChangeShowCount(1);
    TipGiftWindow::Instance()->OpenWindow(offer);
    Advance(1.0);
    EXPECT_FALSE(Active("Win_TipGiftWindow/Root/BG/btnOK"));
    // Brings the second showing to 2.1 s, just past the point where OK appears.
    Advance(1.1);
    ASSERT_TRUE(Tap("Win_TipGiftWindow/Root/BG/btnOK"));
    // OK pays the plain reward, rounded to a whole number, without the ad's factor of ten.
    EXPECT_DOUBLE_EQ(Probe("cash").get<double>(), cash + std::nearbyint(TipGiftWindow::Instance()->reward));
}

TEST_F(ProgressionWindows, ManagerCardsLevelUpForDiamonds) {
    CEOMgr::Instance().RandomHire(false);  // the free first hire
    Open("CEOWindow");
    const std::string card = std::string(kCEO) + "CEOBG/CEOS/CEO_0/BG/";
    // The level price follows 10 + 2 x Lv - 2: 10 at level 1, and 12 at level 2 as checked at the
    // end.
    EXPECT_EQ(Text(card + "btnCollect/txtCount"), "10");
    ASSERT_TRUE(Tap(card + "btnCollect"));
    EXPECT_EQ(Text("Win_MsgTipWindow/Root/imgBG/txtTitle"), "Not much diamonds");
    EXPECT_EQ(Probe("managers")[0]["lv"], 1);
    // Exactly the price, so the balance must end at 0.
    CurrencyMgr::Instance().AddDiamond(10);
    ASSERT_TRUE(Tap(card + "btnCollect"));
    EXPECT_EQ(Probe("managers")[0]["lv"], 2);
    EXPECT_EQ(Probe("diamonds"), 0.0);
    EXPECT_EQ(Text(card + "Text"), "Lv 2");
    EXPECT_EQ(Text(card + "btnCollect/txtCount"), "12");
}

TEST_F(ProgressionWindows, ProbesReadResearchLevels) {
    // With nothing researched the probe gives an empty object, not a list of zeros.
    EXPECT_EQ(Probe("research"), nlohmann::json::object());
    // Takes whichever item comes first in the first group, so the test does not depend on a
    // particular index; the table must have at least one.
    UpgradeInfo* item = UpgradeMgr::Instance().upgradeDic.begin()->second.front().get();
    item->Upgrade(true);
    item->Upgrade(true);
    std::string index = std::to_string(item->refUpgrade.Index);
    EXPECT_EQ(Probe("research")[index], 2);
    // The dotted name reads a single level, the plain name the whole object; both must agree.
    EXPECT_EQ(Probe("research." + index), 2);
    // Sent as a raw command because the refusal itself is under test: an unknown index must answer
    // with ok false, not with level 0.
    auto missing = One({{"cmd", "probe"}, {"name", "research.99999"}});
    EXPECT_EQ(missing["ok"], false);
}

TEST_F(ProgressionWindows, GuidesOpenWhatTheirKindLeadsToAndGiveTheSlotBack) {
    // One row per kind of guide: the label on its button and the window the button leads to. A
    // null opens means that the button just closes the guide.
    struct Case {
        TipGuideType type;
        const char* button;
        const char* opens;
    };
    const Case cases[] = {
        {TipGuideType::Spin, "GO", "SpinWindow"},        {TipGuideType::Shop, "GO", "ShopWindow"},
        {TipGuideType::Research, "GO", "UpgradeWindow"}, {TipGuideType::Upgrade, "OK", nullptr},
        {TipGuideType::Achievement, "OK", nullptr},      {TipGuideType::Mission, "OK", nullptr},
        {TipGuideType::GoldItem, "OK", nullptr}};
    auto& guides = TipMgr::Instance().tipGuide;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        TipGuideInfo* guide = nullptr;
        // The cast relies on this list holding TipGuideInfo entries. If several match, the last
        // one is used.
        for (auto& info : guides.infoList)
            if (auto* g = static_cast<TipGuideInfo*>(info.get()); g->refTipGuide.TipGuideType == c.type)
                guide = g;
        ASSERT_NE(guide, nullptr);
        guide->Use();  // on screen: one slot taken
        // Read after Use, so the check below is relative: one less than this, whatever was taken
        // before.
        int taken = Probe("tipShowCount")["guide"].get<int>();
        TipGuideWindow::Instance()->SetData(guide);
        Open("TipGuideWindow");
        EXPECT_EQ(Text("Win_TipGuideWindow/Root/BG/txtDesc"), guide->refTipGuide.Desc);
        EXPECT_EQ(Text("Win_TipGuideWindow/Root/BG/btnOK/Text"), c.button);
        // The shipped rows name their own icons, and the pictures are there.
        ASSERT_NE(TipGuideWindow::Instance()->imgIcon, nullptr);
        EXPECT_EQ(TipGuideWindow::Instance()->imgIcon->spriteName(), guide->refTipGuide.IconStr);
        EXPECT_NE(eng->ui().sprites().Get("UI", guide->refTipGuide.IconStr), nullptr);
        ASSERT_TRUE(Tap("Win_TipGuideWindow/Root/BG/btnOK"));
        Advance(0.3);
        EXPECT_FALSE(IsOpen("TipGuideWindow"));
        EXPECT_EQ(Probe("tipShowCount")["guide"], taken - 1);
        auto windows = Probe("windows");
        // The research window comes with the economy windows; without it the attempt is logged.
        bool absent = c.opens && WindowMgr::Instance().GetWindow(c.opens) == nullptr;
        // Two windows stay open underneath throughout; a guide that leads somewhere adds a third.
        // The guide itself must be gone by now, or the count would be one too high.
        EXPECT_EQ(windows.size(), c.opens && !absent ? 3u : 2u) << windows.dump();
        if (c.opens) {
            EXPECT_TRUE(IsOpen(c.opens) || absent) << c.opens;
            // Closed again so that the next kind starts from the same two windows.
            WindowMgr::Instance().CloseWindow(c.opens);
            Advance(0.3);
        }
    }
}

TEST_F(ProgressionWindows, AClaimedAchievementRaisesTheWorldProfit) {
    const std::string scroll =
        "Win_AchievementWindow/Root/BG/achievementBg/Scroll/achievements/achievement_1/BG/";
    // The goal comes from the probe, so a change to the table does not break the test. Entry 0 is
    // the achievement counted under 101.
    int goal = Probe("achievements")[0]["goal"].get<int>();
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, 101, goal);
    Open("AchievementWindow");
    EXPECT_EQ(Text("Win_AchievementWindow/Root/BG/txtTotal"), "World profit X1");
    EXPECT_EQ(Text(scroll + "Top/txtReward"), "+50 % world profit");
    EXPECT_EQ(Text(scroll + "fillBg/Text"), std::to_string(goal) + "/" + std::to_string(goal));
    EXPECT_FALSE(Active(scroll + "btnGet/unActive"));
    ASSERT_TRUE(Tap(scroll + "btnGet"));
    EXPECT_EQ(Probe("achievements")[0]["state"], "Complete");
    EXPECT_TRUE(Active("Win_AchievementWindow/Root/Complete"));
    EXPECT_EQ(Text("Win_AchievementWindow/Root/Complete/txtTip"), "+50 % world profit");
    // The total starts at X1 and the claimed 50% makes it 1 + 0.5 = 1.5.
    EXPECT_EQ(Text("Win_AchievementWindow/Root/BG/txtTotal"), "World profit X1.5");
    // The popup and the total are checked straight after the tap; the row in the list is given a
    // moment to change.
    Advance(0.1);
    EXPECT_TRUE(Active(scroll + "imgComplete"));
    EXPECT_FALSE(Active(scroll + "btnGet"));
    ASSERT_TRUE(Tap("Win_AchievementWindow/Root/Complete/btnOK"));
    EXPECT_FALSE(Active("Win_AchievementWindow/Root/Complete"));
    EXPECT_FLOAT_EQ(AchievementMgr::Instance().GetProfit(100), 1.5f);
}

TEST_F(ProgressionWindows, FloorOneAtLevelFifteenAsksForARatingOnce) {
    OpenFirstFloor();
    // Enough coins for all the upgrades below. The assertion inside the loop also ends it if an
    // upgrade is refused, since the level would then never reach 14.
    CurrencyMgr::Instance().AddCoin(1e12);
    FloorInfo* floor = FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1);
    while (floor->Level() < 14) ASSERT_TRUE(floor->TryUpgrade());
    Advance(0.1);
    EXPECT_FALSE(IsOpen("RateWindow"));
    // The step from 14 to 15 is the one that asks; at 14 the window must still be closed.
    ASSERT_TRUE(floor->TryUpgrade());
    Advance(0.3);
    ASSERT_TRUE(IsOpen("RateWindow"));
    ASSERT_TRUE(Tap("Win_RateWindow/Root/BG/btnYes"));
    Advance(0.3);
    EXPECT_FALSE(IsOpen("RateWindow"));
    EXPECT_TRUE(log.Contains("Store rating prompt requested"));
    // Level 16 is past the mark as well, so a condition of "15 or more" without a memory of having
    // asked would open the window again here.
    ASSERT_TRUE(floor->TryUpgrade());
    Advance(0.3);
    EXPECT_FALSE(IsOpen("RateWindow"));
}

}  // namespace
