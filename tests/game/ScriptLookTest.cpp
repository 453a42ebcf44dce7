// What the automation script tells a player who looks before tapping: the children below an
// object, where a button is, and which of two objects of one name a finger finds.
#include <gtest/gtest.h>

#include "economy/FactoryMgr.h"
#include "refdata/RefWorld.h"
#include "support/LaunchedGame.h"

namespace {

class ScriptLook : public LaunchedGame {};

TEST_F(ScriptLook, ChildrenAndWhereDescribeTheScreen) {
    auto kids = One({{"cmd", "children"}, {"path", "FactoryUI"}});
    ASSERT_TRUE(kids["ok"].get<bool>());
    nlohmann::json expected = nlohmann::json::array(
        {{{"name", "Lock"}, {"active", true}}, {{"name", "TimeLock"}, {"active", false}}});
    EXPECT_EQ(kids["children"], expected);

    auto where = One({{"cmd", "where"}, {"path", "FactoryUI/Lock/btnUpgrade"}});
    ASSERT_TRUE(where["ok"].get<bool>()) << where.dump();
    EXPECT_TRUE(where["visible"].get<bool>());
    EXPECT_GT(where["x"].get<double>(), 0);
    EXPECT_LT(where["y"].get<double>(), 1920);

    for (const char* path : {"FactoryUI/TimeLock/BuildingPermit/btnUpgrade", "No/Such"}) {
        auto refused = One({{"cmd", "where"}, {"path", path}});
        EXPECT_FALSE(refused["ok"].get<bool>()) << path;
    }
    EXPECT_FALSE(One({{"cmd", "children"}, {"path", "No/Such"}})["ok"].get<bool>());
}

TEST_F(ScriptLook, APathMeansTheActiveOneOfTwinObjects) {
    // A hidden twin made first, as a cached factory keeps its copy of a panel.
    auto* hidden = eng->scene().Create("Twin");
    hidden->SetActive(false);
    auto* hiddenChild = eng->scene().Create("Label");
    hiddenChild->transform().SetParent(&hidden->transform());
    auto* shown = eng->scene().Create("Twin");
    auto* shownChild = eng->scene().Create("Label");
    shownChild->transform().SetParent(&shown->transform());
    EXPECT_TRUE(Active("Twin/Label"));
    shown->SetActive(false);
    EXPECT_FALSE(Active("Twin/Label"));  // both hidden: still found, and said to be hidden
    EXPECT_TRUE(One({{"cmd", "active"}, {"path", "Twin/Label"}})["ok"].get<bool>());
}

TEST_F(ScriptLook, ThePortalButtonStandsOnTheLastFactoryOfTheWorld) {
    EXPECT_FALSE(Active("Win_MainWindow/Root/Bottom/btnPortal"));
    auto& factories = FactoryMgr::Instance();
    ASSERT_NE(factories.RefWorld(), nullptr);
    factories.SetCurFactoryID(factories.RefWorld()->EndFactory);
    Advance(1.0);
    EXPECT_TRUE(Active("Win_MainWindow/Root/Bottom/btnPortal"));
    EXPECT_FALSE(Active("Win_MainWindow/Root/Bottom/btnNext"));
    ASSERT_TRUE(Tap("Win_MainWindow/Root/Bottom/btnPortal"));
    Advance(0.5);
    EXPECT_TRUE(IsOpen("NewWorldWindow"));
    EXPECT_EQ(Probe("view.portal"), true);
    // Inside the portal the button is gone; a tap beside the gate, then "previous", lead back out.
    EXPECT_FALSE(Active("Win_MainWindow/Root/Bottom/btnPortal"));
    Script(R"({"cmd":"pointer","action":"down","x":540,"y":1880}
{"cmd":"pointer","action":"up","x":540,"y":1880})");
    Advance(0.5);
    ASSERT_TRUE(Tap("Win_MainWindow/Root/Bottom/btnPre"));
    Advance(0.5);
    EXPECT_FALSE(IsOpen("NewWorldWindow"));
    EXPECT_TRUE(Active("Win_MainWindow/Root/Bottom/btnPortal"));
}

}  // namespace
