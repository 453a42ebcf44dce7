/*
 * Announces new floors and toilets in the window and checks the model shown, the interstitial
 * after OK and what remains once it closes. A floor is handed over with SetData before the window
 * opens, a toilet with ShowToilet after it. The window is a single instance, so its chickenList of
 * floor models outlives a closing and later announcements reuse it, while the toilet object goes
 * back to a pool.
 */
#include "ui/economy/NewFloorWindow.h"

#include <string>
#include <utility>
#include <vector>

#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "platform/animation/Animator.h"
#include "refdata/RefFloor.h"
#include "support/EconomyWindowFixture.h"

namespace {

class NewFloorWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        StartGame();
    }
    // Looks in factory 1 only; a floor of another factory needs that factory's own lookup.
    static FloorInfo* Floor(int id) {
        return FactoryMgr::Instance().GetFacotryInfoFromID(1)->GetFloorInfoFromID(id);
    }
    static NewFloorWindow& Window() { return *NewFloorWindow::Instance(); }
    // The floor is set first, so the window already has it when it opens.
    void Announce(FloorInfo* floor) {
        Window().SetData(floor);
        WindowMgr::Instance().OpenWindow<NewFloorWindow>();
        Settle();
    }
    static constexpr const char* kOK = "Win_NewFloorWindow/Root/btnOK";
};

// The first floor of a factory and a floor opened by watching an ad bring no interstitial.
TEST_F(NewFloorWindowTest, OkShowsAnInterstitialExceptForTheFirstFloorAndAdFloors) {
    struct Case {
        const char* what;
        int floor;  // 0: a toilet
        bool adUnlock;
        bool interstitial;
    };
    const Case cases[] = {
        {"floor 1", 1, false, false},
        {"floor 2 opened by an ad", 2, true, false},
        {"floor 2 opened with cash", 2, false, true},
        {"a toilet", 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests add up over the cases, so only the difference made by this case is checked.
        std::size_t before = AdRequests("interstitial").size();
        if (c.floor > 0) {
            // Written in each floor case because two rows share floor 2: a flag left true by the
            // ad row would suppress the interstitial the cash row expects.
            Floor(c.floor)->IsAdUnlock = c.adUnlock;
            Announce(Floor(c.floor));
        } else {
            WindowMgr::Instance().OpenWindow<NewFloorWindow>();
            Window().ShowToilet(2);
            Settle();
        }
        Click(kOK);
        Settle();
        EXPECT_EQ(AdRequests("interstitial").size() - before, c.interstitial ? 1u : 0u);
        EXPECT_FALSE(IsOpen("NewFloorWindow"));
        // Closing must clear the floor, or the toilet case would start with the one announced
        // before it.
        EXPECT_EQ(Window().floorInfo, nullptr);
    }
}

TEST_F(NewFloorWindowTest, AFloorModelIsMadeOnceAndShownAgain) {
    Announce(Floor(3));
    ASSERT_EQ(Window().chickenList.size(), 1u);
    // Kept to compare by address later: the same pointer proves that the model was reused and not
    // built again.
    engine::GameObject* model = Window().chickenList[0];
    EXPECT_EQ(model->name(), "Modles_3(Clone)");
    EXPECT_TRUE(model->activeInHierarchy());
    // On the UI layer, where Root/Model/Model_<TipModel> places it.
    EXPECT_EQ(model->layer(), 5);
    int tip = Floor(3)->RefFloor->TipModel;
    engine::GameObject* place = Find("Win_NewFloorWindow/Root/Model/Model_" + std::to_string(tip));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(model->transform().localPosition(), place->transform().localPosition());
    // Opened, it idles.
    ASSERT_NE(Window().anim, nullptr);
    EXPECT_TRUE(Window().anim->GetBool("IsIdle"));
    Click(kOK);
    Settle();

    Announce(Floor(4));
    // Another floor's model takes over; the first is hidden but stays in the list.
    EXPECT_FALSE(model->activeSelf());
    Click(kOK);
    Settle();
    Announce(Floor(3));
    // Floors 3, 4 and 3 again make two models, not three, and the last announcement swaps which
    // one is active.
    EXPECT_EQ(Window().chickenList.size(), 2u);
    EXPECT_EQ(Window().chickenList[0], model);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(Window().chickenList[1]->activeSelf());
}

// The model of a floor number shows that number's worker, whichever factory the floor is in.
TEST_F(NewFloorWindowTest, TheFloorNumbersOwnWorkerShows) {
    const int floors[] = {2, 32, 62, 12};
    for (int id : floors) {
        SCOPED_TRACE(id);
        // Ten floors to a factory, numbered from 1: id 32 gives 31 / 10 + 1 = 4 and id 62 gives 7.
        // Without the - 1, floor 10 would fall into factory 2.
        FloorInfo* floor =
            FactoryMgr::Instance().GetFacotryInfoFromID((id - 1) / 10 + 1)->GetFloorInfoFromID(id);
        ASSERT_NE(floor, nullptr);
        Announce(floor);
        // Floor 2 of every factory shares one model.
        ASSERT_EQ(Window().chickenList.size(), 1u);
        engine::GameObject* model = Window().chickenList[0];
        auto* picture = model->GetComponentInChildren<engine::Image>(false);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->spriteName(), "worker_2");
        Click(kOK);
        Settle();
    }
}

TEST_F(NewFloorWindowTest, AToiletHidesTheAnimalsAndGoesBackToThePoolOnClose) {
    // A floor goes first so that the list holds a model for the toilet to hide.
    Announce(Floor(2));
    Click(kOK);
    Settle();
    WindowMgr::Instance().OpenWindow<NewFloorWindow>();
    Window().ShowToilet(3);
    Settle();
    engine::GameObject* toilet = Window().toilet;
    ASSERT_NE(toilet, nullptr);
    EXPECT_EQ(toilet->name(), "closestoolUI_3(Clone)");
    EXPECT_TRUE(toilet->activeInHierarchy());
    // The toilet's number picks the object, not the place: number 3 still stands under Model_2.
    EXPECT_EQ(&toilet->transform().parent()->gameObject(), Find("Win_NewFloorWindow/Root/Model/Model_2"));
    EXPECT_FALSE(Window().chickenList[0]->activeSelf());
    Click(kOK);
    Settle();
    // The window lets go of its pointer, but the object lives on inactive in the pool, so the
    // local pointer can still be read.
    EXPECT_EQ(Window().toilet, nullptr);
    EXPECT_FALSE(toilet->activeSelf());
    // The pool hands the same object out again.
    WindowMgr::Instance().OpenWindow<NewFloorWindow>();
    Window().ShowToilet(3);
    EXPECT_EQ(Window().toilet, toilet);
    // A floor announced while the toilet is up takes its place.
    Window().SetData(Floor(2));
    // Checked without settling: SetData on the open window swaps toilet and floor model at once.
    EXPECT_EQ(Window().toilet, nullptr);
    EXPECT_FALSE(toilet->activeSelf());
    EXPECT_TRUE(Window().chickenList[0]->activeSelf());
}

// Reaching a new toilet on the victim line opens the window through the economy's seam.
TEST_F(NewFloorWindowTest, TheVictimLineOpensItForANewToilet) {
    // A borrowed pointer; the factory keeps ownership of the line.
    VictimInfo* line = FactoryMgr::Instance().GetFacotryInfoFromID(1)->victimInfo.get();
    ASSERT_NE(line, nullptr);
    // One level short of the toilet, so the single upgrade below is what crosses the threshold;
    // the test itself does not open the window.
    line->SetLevel(4);
    line->UpgradeSuccess();  // level 5: the second toilet
    Settle();
    EXPECT_TRUE(IsOpen("NewFloorWindow"));
    ASSERT_NE(Window().toilet, nullptr);
    EXPECT_EQ(Window().toilet->name(), "closestoolUI_2(Clone)");
}

// A null floor is logged and otherwise ignored: the window stays open on floor 3 with its model
// active.
TEST_F(NewFloorWindowTest, NoFloorIsAnErrorAndKeepsWhatWasShown) {
    Announce(Floor(3));
    Window().SetData(nullptr);
    EXPECT_TRUE(log.Contains("FloorInfo is null!"));
    EXPECT_EQ(Window().floorInfo, Floor(3));
    EXPECT_TRUE(Window().chickenList[0]->activeSelf());
}

}  // namespace
