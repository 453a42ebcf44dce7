/*
 * Drives the main HUD window the way a player does, by clicking its buttons, and checks the
 * outcome in the managers, in the UI tree and on the message bus. The tests change game state
 * through OpenFloor, the managers or Send, then read texts, column heights and active flags by
 * path. Where time matters they run the engine between the change and the check. Sounds and
 * recorded messages pile up over a test, so they are cleared just before the action under test.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "hud/TopDataWindow.h"
#include "hud/UiCoinBurst.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/TipMgr.h"
#include "scene/CameraViewMgr.h"
#include "support/BusRecorder.h"
#include "support/HudGame.h"
#include "ui/UiClick.h"

namespace {

class HudTest : public HudGame {
protected:
    // Returns -1 for a missing object or one without a RectTransform, so a wrong path cannot pass
    // for an empty column, whose height is 0.
    static float Height(const std::string& path) {
        engine::GameObject* go = Hud(path);
        auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->sizeDelta.y : -1.0f;
    }
    // True if the click sound was played at any time since the last ForgetClicks, so call that
    // first when one particular click is meant.
    static bool Clicked() { return SoundMgr::Instance().playRecord.contains(std::string(kClickSound)); }
    static void ForgetClicks() { SoundMgr::Instance().playRecord.clear(); }
    // Height one timer adds to its column, 96: two running timers make 192, one makes 96.
    static constexpr float kTimerRow = 84 + 12;
    // The same for a row of the manager and tip columns, 142: five tips make 710.
    static constexpr float kColumnRow = 130 + 12;
};

TEST_F(HudTest, ButtonsAppearWithTheFirstIncomeAndStay) {
    EXPECT_FALSE(Active("Root/Top"));
    for (const char* b : {"btnShop", "btnCollect", "btnMisson", "btnUpgrade", "btnAchievement"})
        EXPECT_FALSE(Active(std::string("Root/Bottom/") + b)) << b;
    ASSERT_NE(OpenFloor(1), nullptr);
    EXPECT_TRUE(Active("Root/Top"));
    for (const char* b : {"btnShop", "btnCollect", "btnMisson", "btnUpgrade", "btnAchievement"})
        EXPECT_TRUE(Active(std::string("Root/Bottom/") + b)) << b;
    // Once shown they stay, whatever the income does later.
    FactoryMgr::Instance().FactorysPerSecondIncome = 0;
    // The income was changed directly, so a message follows it to give the HUD a cause to update;
    // otherwise the check could pass just because nothing had looked at the zero income.
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_TRUE(Active("Root/Bottom/btnCollect"));
}

TEST_F(HudTest, CollectMovesTheStoreIntoCashWithItsEffectAndSound) {
    OpenFloor(1);
    FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    BusRecorder bus;
    bus.Listen({SendType::FactoryCoinCollect, SendType::FactoryCoinChange});
    factory->AddCoin(1234.0);  // a strike's earning, as the floor view adds it
    // Read after AddCoin, so the expected sum also holds if the floor had already put something in
    // the store.
    double store = factory->Coin();
    // Drops what AddCoin itself sent; the front and back checks below must see only the messages
    // of the click.
    bus.messages.clear();
    EXPECT_EQ(TextAt(Hud("Root/Bottom/btnCollect/txtGold")), ToolMgr::ACNum(store, false, 3));
    double cash = CurrencyMgr::Instance().Gold();
    ForgetClicks();
    Click("Root/Bottom/btnCollect");
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), cash + store);
    EXPECT_EQ(factory->Coin(), 0);
    EXPECT_EQ(TextAt(Hud("Root/Bottom/btnCollect/txtGold")), "0");
    EXPECT_TRUE(Hud("Root/Bottom/btnCollect/FX_box_ui")->GetComponent<UiCoinBurst>()->isPlaying());
    EXPECT_TRUE(Clicked());
    // At least two, not exactly two: other messages of these types may come between, but the
    // collect has to be first and the change last.
    ASSERT_GE(bus.messages.size(), 2u);
    EXPECT_EQ(bus.messages.front().type, SendType::FactoryCoinCollect);
    EXPECT_EQ(bus.messages.back().type, SendType::FactoryCoinChange);
    // The first payload argument tells listeners which factory's store changed.
    EXPECT_EQ(Arg<int>(bus.messages.back().payload, 0), factory->FactoryID);

    // An empty store: nothing moves, no effect.
    eng->RunFor(1.0);
    // The second before this click lets the first burst run out, so a burst playing afterwards
    // could only come from the empty collect.
    Click("Root/Bottom/btnCollect");
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), cash + store);
    EXPECT_FALSE(Hud("Root/Bottom/btnCollect/FX_box_ui")->GetComponent<UiCoinBurst>()->isPlaying());
}

TEST_F(HudTest, FactoryArrowsSendTheirMessagesInOrder) {
    OpenFloor(1);
    BusRecorder bus;
    bus.Listen({SendType::ShowTopPanel, SendType::PreFactory, SendType::NextFactory});
    ASSERT_TRUE(Active("Root/Bottom/btnNext"));
    EXPECT_FALSE(Active("Root/Bottom/btnPre"));  // the first factory of the world
    // Next has to come first, because the previous arrow is hidden while the first factory is
    // current.
    Click("Root/Bottom/btnNext");
    Click("Root/Bottom/btnPre");
    // The factory views may show the top panel on their own (a window closing); what the arrows
    // send is next, then the top panel with previous.
    auto types = bus.Types();
    std::vector<SendType> arrows;
    for (SendType t : types)
        if (t != SendType::ShowTopPanel) arrows.push_back(t);
    EXPECT_EQ(arrows, (std::vector<SendType>{SendType::NextFactory, SendType::PreFactory}));
    // The size is unsigned: with fewer than two messages the index below would wrap round to a
    // huge number.
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[types.size() - 2], SendType::ShowTopPanel);
}

TEST_F(HudTest, TimerColumnGrowsWithBothTimersAndShrinksWhenOneEnds) {
    OpenFloor(1);
    EXPECT_EQ(Height("Root/Top/LeftPanel/TimeProgress"), 0);
    Send::SendMsg(SendType::OpenAutoCollect);
    Send::SendMsg(SendType::OpenBoost);
    // Both rows count: 2 * 96 = 192.
    EXPECT_EQ(Height("Root/Top/LeftPanel/TimeProgress"), 2 * kTimerRow);
    EXPECT_TRUE(Active("Root/Top/LeftPanel/TimeProgress/AutoCollect"));
    EXPECT_TRUE(Active("Root/Top/LeftPanel/TimeProgress/Boost"));
    eng->RunFor(10.5);
    EXPECT_EQ(TextAt(Hud("Root/Top/LeftPanel/TimeProgress/Boost/Text")),
              ToolMgr::GetTimeDesc(static_cast<float>(FactoryMgr::Instance().GetBoostTime()), false));
    // The boost runs out first (300 s against 600 s of auto-collect).
    eng->RunFor(FactoryMgr::MAX_BOOST_TIME);
    // The clock now stands 310.5 s after both timers started: past the boost's 300, well short of
    // the other's 600.
    EXPECT_FALSE(FactoryMgr::Instance().BoostOpen);
    EXPECT_EQ(Height("Root/Top/LeftPanel/TimeProgress"), kTimerRow);
    EXPECT_FALSE(Active("Root/Top/LeftPanel/TimeProgress/Boost"));
    EXPECT_TRUE(Active("Root/Top/LeftPanel/TimeProgress/AutoCollect"));
}

TEST_F(HudTest, FirstManagerHireAddsAButtonAndASecondRow) {
    OpenFloor(1);
    // One row of 142 is there before any hire; the first hire makes it 284.
    EXPECT_EQ(Height("Root/Top/LeftPanel/CEO"), kColumnRow);
    CEOInfo* first = CEOMgr::Instance().infoList.front().get();
    first->Upgrade(true);
    EXPECT_EQ(Height("Root/Top/LeftPanel/CEO"), 2 * kColumnRow);
    engine::GameObject* button = Hud("Root/Top/LeftPanel/CEO/Ceo1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    // The button must carry the icon of the manager just hired, not the one its model came with.
    EXPECT_EQ(button->Find("BtnCeo/Image")->GetComponent<engine::Image>()->spriteName(), first->GetCEOIcon());
    EXPECT_FALSE(Active("Root/Top/LeftPanel/CEO/Ceo00 (1)"));  // the model stays hidden
    // A level-up of the same manager adds nothing.
    first->Upgrade(true);
    EXPECT_EQ(Height("Root/Top/LeftPanel/CEO"), 2 * kColumnRow);
    // The height alone could hide a surplus button that takes no room, so the next name is looked
    // up too.
    EXPECT_EQ(Hud("Root/Top/LeftPanel/CEO/Ceo2"), nullptr);
}

TEST_F(HudTest, FiveTipsWithThreeButtonsMakeTwoMoreAndAClickFreesOne) {
    OpenFloor(1);
    auto& guides = TipMgr::Instance().tipGuide.infoList;
    ASSERT_GE(guides.size(), 5u);
    for (int i = 0; i < 3; ++i) Send::SendMsg(SendType::ShowTip, guides[static_cast<std::size_t>(i)].get());
    EXPECT_NE(Hud("Root/Top/LeftPanel/Tip/tip3"), nullptr);
    for (int i = 3; i < 5; ++i) Send::SendMsg(SendType::ShowTip, guides[static_cast<std::size_t>(i)].get());
    EXPECT_NE(Hud("Root/Top/LeftPanel/Tip/tip5"), nullptr);
    EXPECT_EQ(Hud("Root/Top/LeftPanel/Tip/tip6"), nullptr);
    EXPECT_EQ(Height("Root/Top/LeftPanel/Tip"), 5 * kColumnRow);
    // The object the buttons are modelled on must not show up as a sixth tip.
    EXPECT_FALSE(Active("Root/Top/LeftPanel/Tip/tip"));

    Click("Root/Top/LeftPanel/Tip/tip2/BtnInformation");
    EXPECT_FALSE(Active("Root/Top/LeftPanel/Tip/tip2"));
    // The freed row closes up: 4 * 142 = 568.
    EXPECT_EQ(Height("Root/Top/LeftPanel/Tip"), 4 * kColumnRow);
    // The next offer takes the freed button, not a new one.
    Send::SendMsg(SendType::ShowTip, guides[5].get());
    EXPECT_TRUE(Active("Root/Top/LeftPanel/Tip/tip2"));
    EXPECT_EQ(Hud("Root/Top/LeftPanel/Tip/tip6"), nullptr);
}

// The tip streams stop at two offers each until their windows give slots back: a player who taps
// every offer (and closes what it opens) keeps getting new ones for the whole run.
TEST_F(HudTest, TipStreamsKeepOfferingWhileThePlayerTapsThem) {
    OpenFloor(1);
    BusRecorder bus;
    bus.Listen({SendType::ShowTip});
    for (int minute = 0; minute < 20; ++minute) {
        eng->RunFor(60.0);
        engine::GameObject* column = Hud("Root/Top/LeftPanel/Tip");
        // The child count is read again on each pass, since a click may change the column while it
        // is being walked.
        for (int i = 0; i < column->transform().childCount(); ++i) {
            engine::GameObject& tip = column->transform().GetChild(i)->gameObject();
            // Skips the hidden model and buttons already freed, so only offers on screen are
            // tapped.
            if (tip.name() != "tip" && tip.activeSelf())
                tip.Find("BtnInformation")->GetComponent<engine::Button>()->Click();
        }
        // ... and closes the window each offer opened, which gives its slot back.
        eng->RunFor(0.5);
        // A copy on purpose: closing windows may change openList, which would upset a loop running
        // over the list itself.
        std::vector<std::string> open = WindowMgr::Instance().openList;
        for (const auto& name : open)
            if (name != "MainWindow" && name != "TopDataWindow") WindowMgr::Instance().CloseWindow(name);
    }
    // Without the mend the count stops at 4 (two per stream) after about 240 s.
    EXPECT_GT(bus.Count(SendType::ShowTip), 8);
    EXPECT_LE(TipMgr::Instance().tipGift.curShowCount, TipMgr::Instance().tipGift.maxShowCount);
}

TEST_F(HudTest, BoostBadgeShowsTheTotalMultiple) {
    OpenFloor(1);
    EXPECT_FALSE(Active("Root/Top/btnMultiple"));
    BoostMgr::Instance().AddBoost(1, true, false);
    ASSERT_TRUE(Active("Root/Top/btnMultiple"));
    // Checked against the manager's own text and then against a fixed one, so an error shared by
    // badge and manager still shows.
    EXPECT_EQ(TextAt(Hud("Root/Top/btnMultiple/txtMultiple")), *BoostMgr::Instance().GetBoostMulDes());
    EXPECT_EQ(TextAt(Hud("Root/Top/btnMultiple/txtMultiple")), "x2");
    BoostMgr::Instance().AddBoost(2, true, false);
    // A second boost must raise the figure on the badge already showing, from x2 to x6.
    EXPECT_EQ(TextAt(Hud("Root/Top/btnMultiple/txtMultiple")), "x6");
}

TEST_F(HudTest, NewFloorButtonHidesNearTheTopOfTheTower) {
    CurrencyMgr::Instance().SetGold(1e12);
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(OpenFloor(i)->State, FloorState::Unlock) << i;
    eng->RunFor(0.2);
    ASSERT_TRUE(FactoryMgr::Instance().IsLastFloorCanUnlock());
    ASSERT_TRUE(CameraViewMgr::Instance().IsClosest());  // the camera is on the ground, far from the top
    EXPECT_TRUE(Active("Root/Top/btnNewFloor"));
    Click("Root/Top/btnNewFloor");  // the camera goes up to the top
    eng->RunFor(0.5);
    EXPECT_FALSE(CameraViewMgr::Instance().IsClosest());
    EXPECT_FALSE(Active("Root/Top/btnNewFloor"));
    // The floor can still be unlocked, so the button went away because of the camera's position
    // and not because the offer ended.
    EXPECT_TRUE(FactoryMgr::Instance().IsLastFloorCanUnlock());
}

}  // namespace

namespace {

TEST_F(HudTest, EveryButtonPlaysTheClickSound) {
    // The steps up to RunFor bring the optional buttons on screen as well: new floor, manager,
    // tip, boost badge and flying reward. Without them the loop would pass over those as inactive.
    CurrencyMgr::Instance().SetGold(1e12);
    for (int i = 1; i <= 4; ++i) OpenFloor(i);
    CEOMgr::Instance().infoList.front()->Upgrade(true);
    Send::SendMsg(SendType::ShowTip, TipMgr::Instance().tipGuide.infoList.front().get());
    BoostMgr::Instance().AddBoost(1, true, false);
    Send::SendMsg(SendType::ShowFlyReward);
    eng->RunFor(0.5);
    std::vector<engine::Button*> buttons;
    MainWindow::Instance()->gameObject().GetComponentsInChildren(buttons);
    std::vector<engine::Button*> bar;
    TopDataWindow::Instance()->gameObject().GetComponentsInChildren(bar);
    // The buttons of both windows go into one list before the first click, so clicks cannot alter
    // the list being walked.
    buttons.insert(buttons.end(), bar.begin(), bar.end());
    int clicked = 0;
    for (engine::Button* b : buttons) {
        // Asked right before each click, since an earlier click may have hidden this button or its
        // parent.
        if (!b->gameObject().activeInHierarchy()) continue;
        // Without this the sound of an earlier button would count for a silent one.
        ForgetClicks();
        b->Click();
        EXPECT_TRUE(Clicked()) << b->gameObject().name();
        ++clicked;
    }
    // Guards against a pass in which hardly a button was active and the loop checked next to
    // nothing.
    EXPECT_GE(clicked, 15);
}

}  // namespace
