/*
 * Checks how WindowMgr opens, closes and stacks windows: hook order, groups, masks, animations,
 * state switches, taps on empty space and logged failures. The fixture's test windows write their
 * hook calls to a shared journal, which a test clears when only later calls matter, and reads
 * together with openList and the window's own fields. A closed window is hidden and kept, so
 * Instance() still serves after a close. Animated closes need Run or Frames to finish, while the
 * manager counts the window as closed at once.
 */
#include <gtest/gtest.h>

#include "game/GameStateMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/UiFixture.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

namespace {

// Its template has "Root/btnClose" but no "Root/btnOk", and "Root" is no button.
class TestUnbound final : public BaseWindowWrapper<TestUnbound> {
public:
    // Five lookups, of which just btnClose succeeds; the other four each stand for one log line in
    // the last test. The two results from BinderAt are dropped, since their messages are all that
    // counts.
    void InitCtrl() override {
        btnClose = Bind<engine::Button>("Root/btnClose");
        btnOk = Bind<engine::Button>("Root/btnOk");
        rootButton = Bind<engine::Button>("Root");
        // A panel's own lookups are named by their path from the window; below a missing panel
        // only the panel is.
        BinderAt("Root").Bind<engine::Button>("btnNo");
        BinderAt("Root/Gone").Bind<engine::Button>("btnInside");
    }
    // Repeats a lookup that already failed in InitCtrl, so a message logged on each try would push
    // the count for "Root/btnOk" above one.
    void OnPreOpen() override { Bind<engine::Button>("Root/btnOk"); }  // asked again on every open

    engine::Button* btnClose = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Button* rootButton = nullptr;
};

class WindowMgrTest : public UiFixture {
protected:
    WindowMgr& mgr() { return WindowMgr::Instance(); }
    int SiblingIndex(BaseWindow* w) { return w->transform().GetSiblingIndex(); }
};

TEST_F(WindowMgrTest, OpensOnItsLayerInHookOrderAndIgnoresASecondOpen) {
    mgr().OpenWindow<TestPlain>();
    mgr().OpenWindow<TestGroupB>();
    BaseWindow* plain = TestPlain::Instance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject().name(), "Win_TestPlain");
    EXPECT_EQ(plain->transform().parent(), &UIRootTwoD::Instance->modalCanvas->transform());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"TestPlain.OnPreOpen", "TestPlain.InitMsg", "TestPlain.OnOpen",
                                        "TestGroupB.OnPreOpen", "TestGroupB.InitMsg", "TestGroupB.OnOpen"}));
    // TestGroupB was opened later on, so bringing TestPlain to the front would change this index.
    int before = SiblingIndex(plain);
    journal.clear();
    mgr().OpenWindow<TestPlain>();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SiblingIndex(plain), before);  // not brought to the front
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"TestPlain", "TestGroupB"}));

    mgr().CloseWindow<TestPlain>();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"TestPlain.ClearMsg", "TestPlain.OnPreClose", "TestPlain.OnClose"}));
    // Closing hides the object and does not destroy it, so the plain pointer is still good here.
    EXPECT_FALSE(plain->gameObject().activeSelf());
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"TestGroupB"}));
}

TEST_F(WindowMgrTest, AWindowOfAGroupClosesTheOtherWithItsAnimation) {
    mgr().OpenWindow<TestGroupA>();
    // Gives A's opening animation time to end, so that the later steps deal with its closing
    // alone.
    Run(0.5);
    mgr().OpenWindow<TestPlain>();
    journal.clear();
    mgr().OpenWindow<TestGroupB>();
    // A is closing (scale animation): closed for the manager, still on screen until it ends.
    EXPECT_EQ(journal.front(), "TestGroupA.ClearMsg");
    EXPECT_FALSE(TestGroupA::Instance()->hasOpen);
    EXPECT_TRUE(TestGroupA::Instance()->gameObject().activeSelf());
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"TestPlain", "TestGroupB"}));
    // Has to outlast the close animation, which is what finally hides the object.
    Run(0.4);
    EXPECT_FALSE(TestGroupA::Instance()->gameObject().activeSelf());
    EXPECT_TRUE(TestPlain::Instance()->hasOpen);  // group 0 closes nothing
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationStopsItAndOpensWithoutAMask) {
    mgr().OpenWindow<TestGroupA>();  // scale animations, with a mask
    Run(0.5);
    BaseWindow* a = TestGroupA::Instance();
    ASSERT_NE(a->mask, nullptr);
    // Kept aside because a->mask is null after the reopening, while the mask item itself lives on,
    // hidden and free for another window.
    MaskItemView* mask = a->mask;
    mgr().CloseWindow<TestGroupA>();
    // Must be shorter than the close animation, or the reopening would meet a window that is
    // already closed. The group test above lets 0.4 s pass for the whole close.
    Run(0.1);
    journal.clear();
    mgr().OpenWindow<TestGroupA>();
    EXPECT_EQ(a->mask, nullptr);
    EXPECT_EQ(mask->State, UIMaskState::None);
    EXPECT_FALSE(mask->ItemGO->activeSelf());
    // Long enough for a close that was still running to finish, call OnClose and hide the window;
    // the scale of 1 shows that the opening won.
    Run(1.0);
    for (const auto& line : journal) EXPECT_NE(line, "TestGroupA.OnClose");  // the stopped close never ends
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
}

TEST_F(WindowMgrTest, TwoMasksAtOnceThenTheFirstFreeIsReused) {
    mgr().OpenWindow<TestMaskB>();
    mgr().OpenWindow<TestMaskC>();
    MaskItemView* mb = TestMaskB::Instance()->mask;
    MaskItemView* mc = TestMaskC::Instance()->mask;
    ASSERT_TRUE(mb && mc);
    EXPECT_NE(mb, mc);
    // Each mask lies directly behind its window.
    EXPECT_EQ(mb->ItemGO->transform().GetSiblingIndex() + 1,
              TestMaskB::Instance()->transform().GetSiblingIndex());
    EXPECT_EQ(mc->ItemGO->transform().GetSiblingIndex() + 1,
              TestMaskC::Instance()->transform().GetSiblingIndex());
    mgr().CloseWindow<TestMaskB>();
    mgr().CloseWindow<TestMaskC>();
    EXPECT_EQ(mb->State, UIMaskState::None);
    mgr().OpenWindow<TestMaskA>();
    // Both masks are free by now and the one made first is taken. The list staying at two shows
    // that no third mask was created.
    EXPECT_EQ(TestMaskA::Instance()->mask, mb);
    EXPECT_EQ(mgr().maskItemViewList.size(), 2u);
}

TEST_F(WindowMgrTest, SwitchStateClosesGroupsZeroToFour) {
    mgr().OpenWindow<TestPlain>();
    mgr().OpenWindow<TestGroupA>();
    mgr().OpenWindow<TestGroup5>();
    GameStateMgr::Instance().SwitchState(GameState::Battle);
    // TestGroup5 lies just past the range that a state switch closes, so it alone is left of the
    // three.
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"TestGroup5"}));
}

TEST_F(WindowMgrTest, ATapAroundTheContentClosesACloseOnEmptyWindow) {
    mgr().OpenWindow<TestCatcher>();
    BaseWindow* w = TestCatcher::Instance();
    ASSERT_NE(w->emptyClose, nullptr);
    EXPECT_EQ(w->emptyClose->name(), "EmptyClose");
    // As first sibling the catcher lies behind the content, so a tap on the content does not reach
    // it and a tap beside the content does.
    EXPECT_EQ(w->emptyClose->transform().GetSiblingIndex(), 0);
    // On the content: stays open.
    eng->ui().PointerDown({540, 960});
    eng->ui().PointerUp({540, 960});
    EXPECT_TRUE(w->hasOpen);
    eng->ui().PointerDown({100, 300});
    eng->ui().PointerUp({100, 300});
    EXPECT_FALSE(w->hasOpen);
}

TEST_F(WindowMgrTest, FailuresAreLoggedAndChangeNothing) {
    mgr().OpenWindow<TestMissing>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "无法获得窗口TestMissing资源！"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "open window fail window is null TestMissing"));
    // The name is entered in allList even though no window could be made.
    EXPECT_TRUE(mgr().allList.contains("TestMissing"));
    mgr().CloseWindow("TestMissing");
    // Closing the missing window logs the same text as opening it did, so the count is two: one
    // from the open, one from the close.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "open window fail window is null TestMissing"), 2);
    mgr().OpenWindow<TestNoScript>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "预制上没有挂对应的脚本:TestNoScript"));
    // Neither the window without a resource nor the one without a script got into the open list.
    EXPECT_TRUE(mgr().openList.empty());

    mgr().OpenWindow<TestCustom>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "未实现"));
    // Unlike the failures above, this error does not keep the window from opening.
    EXPECT_TRUE(TestCustom::Instance()->hasOpen);

    // The fixture's UIRoot is already awake, so a second one has to be reported.
    eng->templates().Instantiate("ui/Prefab/UIRoot");
    Frames(1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, " UIRoot2D Already Awaked !!! "));
}

TEST_F(WindowMgrTest, ScaleAndAlphaRunTogetherOnRealTime) {
    eng->time().SetTimeScale(0.0f);  // the game is paused; windows still animate
    mgr().OpenWindow<TestBoth>();
    BaseWindow* w = TestBoth::Instance();
    // Read before a frame has run: both animations put their starting value of 0 in place during
    // the open itself, so the window does not flash at full size.
    EXPECT_FLOAT_EQ(w->transform().localScale().x, 0.0f);
    ASSERT_NE(w->canvasGroup, nullptr);
    EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 0.0f);
    Frames(9);  // RunFor counts game time, which stands still here
    EXPECT_GT(w->canvasGroup->alpha, 0.2f);
    EXPECT_LT(w->canvasGroup->alpha, 1.0f);
    Frames(18);
    EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 1.0f);
    // The tweener is cleared once the animations are over, here after 27 frames in all.
    EXPECT_EQ(w->tweener, nullptr);
}

TEST_F(WindowMgrTest, AChildTheWindowBindsAndLacksIsLoggedOnceAndTheWindowStillOpens) {
    // TestUnbound is declared in this file and not by the fixture, so it is registered here,
    // before its first open.
    eng->components().Register<TestUnbound>();
    mgr().OpenWindow<TestUnbound>();
    TestUnbound* w = TestUnbound::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasOpen);
    EXPECT_NE(w->btnClose, nullptr);
    EXPECT_EQ(w->btnOk, nullptr);
    EXPECT_EQ(w->rootButton, nullptr);
    mgr().CloseWindow<TestUnbound>();
    // The second open runs OnPreOpen again and with it the failing lookup of "Root/btnOk".
    mgr().OpenWindow<TestUnbound>();
    EXPECT_TRUE(w->hasOpen);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TestUnbound: no child \"Root/btnOk\" to bind"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TestUnbound: child \"Root\" has no Button to bind"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TestUnbound: no child \"Root/btnNo\" to bind"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TestUnbound: no child \"Root/Gone\" to bind"), 1);
    int lines = 0;
    for (const auto& line : log.Lines()) lines += line.text.find("to bind") != std::string::npos ? 1 : 0;
    // The four are btnOk, Root, btnNo and Gone. A separate message for btnInside, below the
    // missing panel, would make it five.
    EXPECT_EQ(lines, 4);
}

}  // namespace
