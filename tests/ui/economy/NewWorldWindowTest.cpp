#include "ui/economy/NewWorldWindow.h"

#include "refdata/LanguageMgr.h"

#include "support/EconomyWindowFixture.h"

namespace {

class NewWorldWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
        // Listening starts after StartGame, so messages sent during the start cannot upset the
        // exact sequence compared at the end of the gate test.
        bus.Listen({SendType::HidePortal, SendType::WorldChange});
    }
    // Level 1 on each floor is enough for a factory to count as complete.
    static void Complete(int factory) {
        for (auto& [id, floor] : FactoryMgr::Instance().GetFacotryInfoFromID(factory)->FloorDic())
            floor->SetLevel(1);
    }
    static NewWorldWindow& Window() { return *NewWorldWindow::Instance(); }
    static constexpr const char* kEnter = "Win_NewWorldWindow/Root/TopBG/btnEnter";
};

// World 100 has three factories: one point each, ticked when complete; the way in opens only
// when all are, and the message of a completed factory redraws the points.
TEST_F(NewWorldWindowTest, TheGateOpensWhenEveryFactoryIsComplete) {
    Complete(1);
    Complete(2);
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    Settle();
    ASSERT_EQ(Window().pointList.size(), 3u);
    std::vector<bool> ticks;
    for (const auto& p : Window().pointList) {
        EXPECT_TRUE(p->ItemGO()->activeSelf());
        ticks.push_back(p->imgYes->gameObject().activeSelf());
    }
    EXPECT_EQ(ticks, (std::vector<bool>{true, true, false}));
    // Only the first line is compared; the rest of the text is left free.
    std::string text = TextAt("Win_NewWorldWindow/Root/TopBG/Text");
    EXPECT_EQ(text.substr(0, text.find('\n')), "COMPLETE 3 FACTORIES");
    EXPECT_TRUE(Active("Win_NewWorldWindow/Root/TopBG/btnEnter/unactive"));
    // A tap on the covered button must change nothing: the window stays, the world is still 100
    // and no HidePortal goes out.
    Click(kEnter);
    Settle();
    EXPECT_TRUE(IsOpen("NewWorldWindow"));
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 100);
    EXPECT_EQ(bus.Count(SendType::HidePortal), 0);

    Complete(3);
    Send::SendMsg(SendType::RefreshNewWorld);
    EXPECT_TRUE(Window().pointList[2]->imgYes->gameObject().activeSelf());
    EXPECT_FALSE(Active("Win_NewWorldWindow/Root/TopBG/btnEnter/unactive"));
    Click(kEnter);
    Settle();
    EXPECT_FALSE(IsOpen("NewWorldWindow"));
    // World 100 holds factories 1 to 3, so world 101 begins at factory 4.
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 101);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 4);
    EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::HidePortal, SendType::WorldChange}));
}

// The text names the world behind the gate, from the world table, in the text's capitals.
TEST_F(NewWorldWindowTest, TheGateNamesTheNextWorld) {
    auto shown = [this] {
        WindowMgr::Instance().OpenWindow<NewWorldWindow>();
        Settle();
        std::string text = TextAt("Win_NewWorldWindow/Root/TopBG/Text");
        WindowMgr::Instance().CloseWindow<NewWorldWindow>();
        Settle();
        return text.substr(text.find('\n') + 1);
    };
    EXPECT_EQ(shown(), "TO ENTER\nDAIRY FARM!");
    // In the player's language, the world's own name too, in capitals with their accents.
    ASSERT_TRUE(LanguageMgr::Instance().SetLanguage("fr"));
    EXPECT_EQ(shown(), "POUR ENTRER DANS\nFERME LAITIÈRE !");
    ASSERT_TRUE(LanguageMgr::Instance().SetLanguage("ja"));
    EXPECT_EQ(shown(), "牧場へ\n進もう！");
    ASSERT_TRUE(LanguageMgr::Instance().SetLanguage("en"));
    for (int f : {1, 2, 3}) Complete(f);
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    Settle();
    Click(kEnter);
    Settle();
    ASSERT_EQ(FactoryMgr::Instance().CurWorldID(), 101);
    EXPECT_EQ(shown(), "TO ENTER\nSHEEP HILLS!");
    // Past the last row of the table the gate still reads as a sentence.
    FactoryMgr::Instance().SetCurWorldID(102);
    EXPECT_EQ(shown(), "TO ENTER\nNEXT WORLD!");
}

// The points outlive the closing, but the refresh must no longer reach them: factory 1 is complete
// by now and its point still has no tick.
TEST_F(NewWorldWindowTest, AClosedGateHearsNothing) {
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    Settle();
    WindowMgr::Instance().CloseWindow<NewWorldWindow>();
    Settle();
    Complete(1);
    Send::SendMsg(SendType::RefreshNewWorld);
    EXPECT_FALSE(Window().pointList[0]->imgYes->gameObject().activeSelf());
}

}  // namespace
