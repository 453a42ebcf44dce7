#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"
#include "support/EconomyWindowFixture.h"
#include "ui/economy/UpgradeWindow.h"

namespace {

// A dialog taller than a landscape window's canvas (research: 1660 units on a 1080 canvas)
// shrinks to fit inside it, when opened there and when the window turns wide while it is open;
// upright it keeps its size.
class WindowFitTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
    }
    static engine::GameObject* Root() { return Find("Win_UpgradeWindow/Root"); }
    void ExpectInside() {
        auto rect = eng->ui().RectOf(*Root());
        ASSERT_TRUE(rect.has_value());
        glm::vec2 canvas = eng->ui().canvasSize();
        EXPECT_GE(rect->y, 0.0f);
        EXPECT_LE(rect->y + rect->h, canvas.y);
        EXPECT_GE(rect->x, 0.0f);
        EXPECT_LE(rect->x + rect->w, canvas.x);
    }
};

TEST_F(WindowFitTest, ATallDialogShrinksIntoALandscapeWindowAndGrowsBackUpright) {
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    Settle();
    EXPECT_EQ(Root()->transform().localScale().y, 1.0f);
    ExpectInside();

    eng->ui().SetScreenSize(960, 540);
    Settle();
    EXPECT_LT(Root()->transform().localScale().y, 1.0f);
    EXPECT_EQ(Root()->transform().localScale().x, Root()->transform().localScale().y);
    ExpectInside();

    // Opened on the wide window, it is shrunk before its first frame.
    WindowMgr::Instance().CloseWindow<UpgradeWindow>();
    Settle();
    Root()->transform().SetLocalScale(glm::vec3(1.0f));
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    EXPECT_LT(Root()->transform().localScale().y, 1.0f);
    Settle();
    ExpectInside();

    eng->ui().SetScreenSize(540, 960);
    Settle();
    EXPECT_EQ(Root()->transform().localScale().y, 1.0f);
}

// Dialogs whose root is stretched over the window carry the dialog as "BG" in the middle: on a
// landscape window that one shrinks, so its title and close button stay on the screen.
TEST_F(WindowFitTest, ADialogInAStretchedRootFitsALandscapeWindowWithItsCloseButton) {
    eng->ui().SetScreenSize(960, 540);
    glm::vec2 canvas = eng->ui().canvasSize();
    for (const char* name : {"AchievementWindow", "CEOWindow", "SpinWindow", "MissionWindow"}) {
        SCOPED_TRACE(name);
        WindowMgr::Instance().OpenWindow(name);
        Settle();
        for (const char* part : {"/Root/BG", "/Root/BG/btnClose"}) {
            engine::GameObject* go = Find(std::string("Win_") + name + part);
            ASSERT_NE(go, nullptr) << part;
            auto rect = eng->ui().RectOf(*go);
            ASSERT_TRUE(rect.has_value()) << part;
            EXPECT_GE(rect->y, 0.0f) << part;
            EXPECT_LE(rect->y + rect->h, canvas.y) << part;
            EXPECT_GE(rect->x, 0.0f) << part;
            EXPECT_LE(rect->x + rect->w, canvas.x) << part;
        }
        WindowMgr::Instance().CloseWindow(name);
        Settle();
    }
}

}  // namespace
