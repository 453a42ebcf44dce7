#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/ProductInfo.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Probes.h"
#include "framework/ToolMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/Color.h"
#include "platform/render3d/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefFloor.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorPosInfo.h"
#include "scene/FloorView.h"
#include "scene/FxEarnProxy.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"
#include "victims/VictimView.h"

namespace {

// The real game on the shipped tables and templates, started as the player starts it.
class FactoryViewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // An ASSERT in a helper only leaves the helper, but a fatal failure during SetUp also makes
    // gtest skip the test body, so no test runs on a half-started game.
    void Boot() {
        eng->scene().Create("Launch")->AddComponent<Launch>();
        // Stops at the first frame that reaches Main, so a test sees the scene as it first
        // appears. The limit of 300 frames turns a start-up that hangs into a failure.
        for (int i = 0; i < 300 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng->Frame();
    }
    void Seconds(float s) { eng->RunFor(s); }

    static FactoryViewMgr& views() { return FactoryViewMgr::Instance(); }
    // Looked up again at each call, so after a switch it names the new factory. The pointer must
    // not be null; a test that needs the old view has to keep its own reference.
    static FactoryView& current() { return *FactoryViewMgr::Instance().currentFactoryView; }
    static FactoryInfo& factory(int id) { return *FactoryMgr::Instance().GetFacotryInfoFromID(id); }
    // Floor ids run on across factories, ten to each: floor n of factory k has id (k - 1) * 10 +
    // n, so the second floor of factory 4 is 32. Both ids must exist, because the results are
    // dereferenced unchecked.
    static FloorInfo& floor(int factoryID, int floorID) {
        return *factory(factoryID).GetFloorInfoFromID(floorID);
    }
    static void Cash(double v) { CurrencyMgr::Instance().SetGold(v); }

    // Opens the floors as a saved game would have them (levels stored before start).
    void OpenFloors(int factoryID, int count, int level = 1) {
        for (int i = 1; i <= count; ++i) {
            FloorInfo& f = floor(factoryID, (factoryID - 1) * 10 + i);
            // Stored one short because UpgradeSuccess makes the last step: for level 1 this stores
            // 0 and the upgrade brings it to 1.
            f.SetLevel(level - 1);
            f.UpgradeSuccess();
        }
        // Sent once after all levels are in place. The factory need not be the one on screen: its
        // floor data is changed all the same, and a view bound to it later builds its floors from
        // that.
        Send::SendMsg(SendType::UnlockAllView);
    }
    // A path that finds no text gives a marker such as "<missing level>" instead of a crash, so
    // the failed comparison names the path. It reads hidden objects too; visibility is a matter
    // for Active.
    static std::string TextAt(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = root ? root->Find(path) : nullptr;
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing " + std::string(path) + ">";
    }
    // A null root or a path that finds nothing counts as not active, so a false result does not
    // prove that the object exists.
    static bool Active(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = root ? root->Find(path) : nullptr;
        return go && go->activeInHierarchy();
    }
    // The root must not be null and the object must carry a Button. If the path is not found, the
    // assertion leaves only this helper and the calling test goes on.
    static void Click(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = root->Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Click();
    }
    // Null while the floor has no view. TextAt and Active accept that as a root, Click does not.
    static engine::GameObject* panelOf(int floorID) {
        FloorView* v = current().GetFloorViewWithID(floorID);
        return v ? v->ItemGO()->Find("productLineUI") : nullptr;
    }
    static engine::GameObject* unlockPanel() { return current().ItemGO()->Find("FactoryUI"); }
};

TEST_F(FactoryViewTest, AFreshGameShowsFactoryOneWithItsFreeFloorOnTheFirstFrame) {
    ASSERT_NE(views().currentFactoryView, nullptr);
    EXPECT_EQ(current().FactoryInfo, &factory(1));
    EXPECT_EQ(current().ItemGO()->name(), "Factory_Chicken(Clone)");
    EXPECT_TRUE(current().ItemGO()->activeInHierarchy());
    EXPECT_EQ(current().Trans()->localPosition(), glm::vec3(0.0f));
    // Floor 1 is free but still has to be opened with a click, so no floor view exists yet.
    EXPECT_TRUE(current().floorViewDic.empty());
    // No balance change has been sent: the panel filled itself when it was bound.
    EXPECT_TRUE(Active(unlockPanel(), "Lock"));
    EXPECT_FALSE(Active(unlockPanel(), "TimeLock"));
    EXPECT_EQ(TextAt(unlockPanel(), "Lock/btnUpgrade/Text"), "Free");
    EXPECT_EQ(*Probes::Instance().Read("view.factory"), 1);
    // Start-up has to be free of errors as well as end in the right state; the streamed text shows
    // which line broke that.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(FactoryViewTest, UnlockingAndUpgradingThroughThePanelsShowsTheFloorAndItsNextPrice) {
    Click(unlockPanel(), "Lock/btnUpgrade");
    EXPECT_EQ(floor(1, 1).State, FloorState::Unlock);
    FloorView* view = current().GetFloorViewWithID(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ItemGO()->name(), "Floor_1(Clone)");
    EXPECT_EQ(view->ItemGO()->parent(), current().FloorParent);
    // The position table counts from 0 and floor ids from 1, so floor 1 takes entry 0.
    EXPECT_EQ(view->Trans()->localPosition(), FloorPosInfo::Factory1[0]);
    // The link runs both ways: the view knows its floor data, and the floor data points back at
    // its view.
    EXPECT_EQ(floor(1, 1).floorView, view);
    // Floor 2 is offered next, one slot up.
    EXPECT_EQ(current().FactoryUI().FloorInfo, &floor(1, 2));
    EXPECT_EQ(unlockPanel()->Find("Lock")->transform().localPosition(), glm::vec3(-200, -250, -1000));

    // Kept across the upgrade below: the panel is repainted in place, so the same object must show
    // the new level and price.
    engine::GameObject* panel = panelOf(1);
    EXPECT_EQ(TextAt(panel, "level"), "Lv1");
    // Remembered so that the upgrade can be shown to change the text, beyond merely matching the
    // formatted cost.
    std::string price = TextAt(panel, "btnUpgrade/Text");
    EXPECT_EQ(price, ToolMgr::ACNum(floor(1, 1).GetUpgradeCost(), false, 3));
    // The starting balance does not cover this upgrade, so the button begins in the locked colour.
    EXPECT_EQ(panel->Find("btnUpgrade")->GetComponent<engine::Image>()->color,
              ToolMgr::HexToColor(FloorUI::COLOR_LOCK));

    Cash(1e6);  // GoldChange repaints the button as payable
    EXPECT_EQ(panel->Find("btnUpgrade")->GetComponent<engine::Image>()->color,
              ToolMgr::HexToColor(FloorUI::COLOR_UNLOCK));
    Click(panel, "btnUpgrade");
    EXPECT_EQ(floor(1, 1).Level(), 2);
    EXPECT_EQ(TextAt(panel, "level"), "Lv2");
    EXPECT_NE(TextAt(panel, "btnUpgrade/Text"), price);
    EXPECT_EQ(TextAt(panel, "btnUpgrade/Text"), ToolMgr::ACNum(floor(1, 1).GetUpgradeCost(), false, 3));
}

TEST_F(FactoryViewTest, TheUpgradeButtonDoesNothingWithoutTheCash) {
    OpenFloors(1, 1);
    Cash(0);
    Click(panelOf(1), "btnUpgrade");
    // OpenFloors left the floor at level 1, so a click that went through would read 2 here.
    EXPECT_EQ(floor(1, 1).Level(), 1);
}

// The floor panel at the edges of levelling and prestige.
TEST_F(FactoryViewTest, PanelShowsResetOnlyAtMaxLevelUntilPrestigeIsMaxed) {
    // The three flags are the expected visibility of the reset button, the upgrade button and the
    // medal. An empty cost means the button text is not compared for that row.
    struct Case {
        int level, prestige;
        bool reset, upgrade, medal;
        std::string cost, medalSprite;
    };
    // Floor 3 maxes its prestige at 3.
    const std::vector<Case> cases = {
        {5, 0, false, true, false, "", ""},
        {25, 0, true, false, false, "Max", ""},
        {25, 2, true, false, true, "Max", "ranking2"},
        {25, 3, false, true, true, "Max", "ranking3"},
    };
    // The panel under test belongs to floor 3, so three floors are opened to give it a view.
    OpenFloors(1, 3);
    for (const Case& c : cases) {
        FloorInfo& f = floor(1, 3);
        f.SetLevel(c.level);
        f.SetPrestigeLv(c.prestige);
        // The level and prestige are written straight into the floor data, so the panel is redrawn
        // by hand before it is read.
        current().GetFloorViewWithID(3)->RefreshUI();
        engine::GameObject* panel = panelOf(3);
        SCOPED_TRACE("level " + std::to_string(c.level) + " prestige " + std::to_string(c.prestige));
        EXPECT_EQ(Active(panel, "btnReset"), c.reset);
        EXPECT_EQ(Active(panel, "btnUpgrade"), c.upgrade);
        // The stars and the fill bar come and go with the upgrade button. At level 25 with
        // prestige 2 all three give way to the reset button; at prestige 3 there is nothing left
        // to reset, and they return with the text "Max".
        EXPECT_EQ(Active(panel, "stars"), c.upgrade);
        EXPECT_EQ(Active(panel, "fillBg"), c.upgrade);
        // Depends on the level alone: it shows at 25 whatever the prestige.
        EXPECT_EQ(Active(panel, "btnMax"), c.level == 25);
        EXPECT_EQ(Active(panel, "level/IconMedal"), c.medal);
        // The text is compared even where the button is hidden, as in the two rows with a reset
        // button, because TextAt does not look at visibility.
        if (!c.cost.empty()) {
            EXPECT_EQ(TextAt(panel, "btnUpgrade/Text"), c.cost);
        }
        // The sprite name ends in the prestige level, "ranking2" for 2. At prestige 0 there is no
        // medal and so no sprite to compare.
        if (c.medal) {
            EXPECT_EQ(panel->Find("level/IconMedal")->GetComponent<engine::Image>()->spriteName(),
                      c.medalSprite);
        }
    }
}

TEST_F(FactoryViewTest, ConstructionTimerShowsHoursMinutesSecondsAndTheSkipPrice) {
    // 3725 s is 1 h (3600) + 2 min (120) + 5 s. Minutes and seconds are padded to two digits,
    // hours are not.
    EXPECT_EQ(FactoryUI::TimeText(3725), "1:02:05");
    // Hours do not roll over into days.
    EXPECT_EQ(FactoryUI::TimeText(25 * 3600), "25:00:00");
    EXPECT_EQ(FactoryUI::TimeText(59), "0:00:59");
    EXPECT_EQ(FactoryUI::CostText(0), "Free");

    OpenFloors(1, 3);
    FloorInfo& f = floor(1, 4);  // one minute of construction in the shipped table
    // Counted in minutes, so 62.5 is 3750 s. It has to be set before the click, which starts the
    // wait.
    f.TotalUnlockTime = 62.5f;   // made longer so the text has hours
    Cash(1e9);
    // Three floors are open, so the card offers floor 4, and this click starts its construction
    // instead of opening it at once.
    Click(unlockPanel(), "Lock/btnUpgrade");
    ASSERT_EQ(f.State, FloorState::WaitCutDown);
    eng->wallClock().Advance(25.0);  // 3750 s of wait, 3725 s left
    // The clock was moved without running a frame, so this message is what makes the card work out
    // the remaining time again.
    Send::SendMsg(SendType::CheckUnlockTimeChange);
    EXPECT_TRUE(Active(unlockPanel(), "TimeLock/BuildingPermitPending"));
    EXPECT_FALSE(Active(unlockPanel(), "TimeLock/BuildingPermit"));
    EXPECT_FALSE(Active(unlockPanel(), "Lock"));
    EXPECT_EQ(TextAt(unlockPanel(), "TimeLock/BuildingPermitPending/TextTime"), "1:02:05");
    EXPECT_EQ(TextAt(unlockPanel(), "TimeLock/BuildingPermitPending/btnDiamond/Text"),
              "315");  // 62 min x 5 + 5
    // The floor data must give the same price that the card shows. 3725 s is 62 full minutes and 5
    // s, and the odd seconds do not add another minute's 5.
    EXPECT_EQ(f.GetSkipUnlockTimeCost(), 315);
}

// The new-floor card's price buttons grey while the balance cannot pay them and take their own
// colour back on the next balance change.
TEST_F(FactoryViewTest, UnlockCardButtonsGreyWhileThePriceCannotBePaid) {
    // Finds the object afresh at each call, so it reads the colour as it is now. The path must
    // exist and carry an Image.
    auto colour = [&](std::string_view path) {
        return unlockPanel()->Find(path)->GetComponent<engine::Image>()->color;
    };
    const glm::vec4 grey = ToolMgr::HexToColor(PayPaint::kUnpayable);
    // Serves as the button's own colour for the checks below, so it has to be read while the free
    // floor is still on offer.
    const glm::vec4 free = colour("Lock/btnUpgrade");  // floor 1 costs nothing
    EXPECT_NE(free, grey);

    // Moves the card on to floor 4, the first one here with both a price and a construction time.
    OpenFloors(1, 3);
    FloorInfo& f = floor(1, 4);
    // One below the price and then the price itself: the exact amount must already count as
    // payable.
    Cash(f.GetUnlockCost() - 1);
    EXPECT_EQ(colour("Lock/btnUpgrade"), grey);
    Cash(f.GetUnlockCost());
    EXPECT_EQ(colour("Lock/btnUpgrade"), free);

    // Under construction, the diamond skip follows the diamonds the same way.
    Click(unlockPanel(), "Lock/btnUpgrade");
    ASSERT_EQ(f.State, FloorState::WaitCutDown);
    const std::string skip = "TimeLock/BuildingPermitPending/btnDiamond";
    // Changing the diamonds is enough to repaint the button; no frame is run between the change
    // and the check.
    CurrencyMgr::Instance().SetDiamond(0);
    EXPECT_EQ(colour(skip), grey);
    CurrencyMgr::Instance().SetDiamond(f.GetSkipUnlockTimeCost());
    // Only checked against grey, because this button's own colour was not recorded beforehand.
    EXPECT_NE(colour(skip), grey);
}

TEST_F(FactoryViewTest, AllFloorsOpenHidesTheUnlockPanel) {
    OpenFloors(1, 10);
    // Reads the panel's own switch, so the result does not depend on whether its parents are
    // shown.
    EXPECT_FALSE(unlockPanel()->activeSelf());
    EXPECT_EQ(current().floorViewDic.size(), 10u);
    // The tenth floor uses the tenth template; floors are placed from the position table.
    EXPECT_EQ(current().GetFloorViewWithID(10)->ItemGO()->name(), "Floor_10(Clone)");
    // Floor 7 takes entry 6, since the table counts from 0.
    EXPECT_EQ(current().GetFloorViewWithID(7)->Trans()->localPosition(), FloorPosInfo::Factory1[6]);
}

TEST_F(FactoryViewTest, TwoNextRequestsWithinTheSlideSwitchOnce) {
    OpenFloors(1, 10);
    Send::SendMsg(SendType::NextFactory);
    // The current factory id moves on at once, while inChange stays set until the slide is over.
    EXPECT_TRUE(views().inChange);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    // Well inside the slide, so the second request has to be dropped: the id stays at 2 instead of
    // going to 3.
    Seconds(0.1f);
    Send::SendMsg(SendType::NextFactory);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
    // Together with the first 0.1 s this makes 0.4 s, which is past the end of the slide.
    Seconds(0.3f);
    EXPECT_FALSE(views().inChange);
    EXPECT_EQ(current().FactoryInfo, &factory(2));
    EXPECT_EQ(current().Trans()->localPosition().x, 0.0f);
    // The old factory slid out to the left and cleared itself.
    FactoryView& old = *views().factoryViewDic.at(1);
    EXPECT_EQ(old.State, ItemState::None);
    EXPECT_FALSE(old.ItemGO()->activeSelf());
    // Parked one full offset to the left, so it is out of the way as well as switched off.
    EXPECT_EQ(old.Trans()->localPosition().x, -FactoryView::offsetPosX);
}

TEST_F(FactoryViewTest, GoingBackReusesTheSceneObjectAndItsFloorViews) {
    OpenFloors(1, 10);
    // The object and one floor view are remembered now, to be compared after a trip to factory 2
    // and back.
    engine::GameObject* first = current().ItemGO();
    FloorView* floorOne = current().GetFloorViewWithID(1);
    Send::SendMsg(SendType::NextFactory);
    Seconds(0.4f);
    Send::SendMsg(SendType::PreFactory);
    Seconds(0.4f);
    EXPECT_EQ(current().ItemGO(), first);
    EXPECT_EQ(current().FloorViewCount(), 10u);  // no new floor objects
    EXPECT_EQ(current().GetFloorViewWithID(1)->FloorInfo, &floor(1, 1));
    // Only shows that the remembered view is in use again. It may have been given to another
    // floor, so which one is left open.
    EXPECT_NE(floorOne->FloorInfo, nullptr);
    // Asking for the factory already shown changes nothing.
    EXPECT_EQ(views().CreateView(&factory(1), 1, true, true, nullptr), nullptr);
    // A refused request must not leave the change flag set, or the next real switch would be taken
    // for a second one within a slide.
    EXPECT_FALSE(views().inChange);
}

TEST_F(FactoryViewTest, AWorldChangeClearsEveryCachedViewAndBuildsOnlyTheNewFactory) {
    OpenFloors(1, 10);
    Send::SendMsg(SendType::NextFactory);
    Seconds(0.4f);
    // The round trip leaves both factories in the cache, which gives the world change two views to
    // clear.
    ASSERT_EQ(views().factoryViewDic.size(), 2u);
    FactoryMgr::Instance().EnterNextWorld();
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 4);
    // Cleared views stay in the dictionary for reuse: 1 and 2 remain, and 4 is added. Factories 3,
    // 5 and 6 get no view.
    EXPECT_EQ(views().factoryViewDic.size(), 3u);
    for (int id : {1, 2}) {
        EXPECT_EQ(views().factoryViewDic.at(id)->State, ItemState::None) << id;
        EXPECT_FALSE(views().factoryViewDic.at(id)->ItemGO()->activeSelf()) << id;
    }
    // Read without letting any time pass, so the world change must put its factory up directly,
    // with no slide.
    EXPECT_EQ(current().FactoryInfo, &factory(4));
    EXPECT_EQ(current().ItemGO()->name(), "Factory_Cow(Clone)");
    EXPECT_TRUE(current().ItemGO()->activeSelf());
}

TEST_F(FactoryViewTest, AWorldChangeDuringASlideLeavesTheSwitchesWorking) {
    OpenFloors(1, 10);
    Send::SendMsg(SendType::NextFactory);
    ASSERT_TRUE(views().inChange);
    FactoryMgr::Instance().EnterNextWorld();  // the sliding view is cleared before its slide ends
    // Longer than a slide, so a flag still set here would stay set.
    Seconds(0.5f);
    EXPECT_FALSE(views().inChange);
    OpenFloors(4, 10);
    Send::SendMsg(SendType::NextFactory);
    // The real proof that switching still works: a stuck change flag would keep the id at 4.
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 5);
}

TEST_F(FactoryViewTest, SpareFloorViewsAreNeverReusedForAnotherAnimal) {
    OpenFloors(1, 3);
    OpenFloors(4, 3);
    FactoryView& view = current();
    std::vector<engine::GameObject*> chickenFloors;
    for (auto& [id, v] : view.floorViewDic) chickenFloors.push_back(v->ItemGO());
    view.ClearData();
    EXPECT_EQ(view.floorViewList.size(), 3u);
    view.SetData(&factory(4), false, false, nullptr);
    ASSERT_EQ(view.floorViewDic.size(), 3u);
    for (auto& [id, v] : view.floorViewDic) {
        EXPECT_EQ(v->AnimalType(), FactoryType::Cow);
        EXPECT_EQ(std::find(chickenFloors.begin(), chickenFloors.end(), v->ItemGO()), chickenFloors.end());
        // A cow floor comes from its own template folder: the blue machine of the dairy.
        EXPECT_EQ(v->ItemGO()->Find("Deck/Machine")->GetComponent<engine::MeshRenderer>()->color(),
                  engine::ParseHexColor("#4F86C6"));
    }
    EXPECT_EQ(view.floorViewList.size(), 3u);  // the chicken floors wait, still spare
    for (FloorView* spare : view.floorViewList) EXPECT_EQ(spare->AnimalType(), FactoryType::Chicken);
}

// The belts' products are pooled per factory and come back to the pool: a shown floor keeps about
// two on its belt (one every 1.5 s, 3 s to ride), each ride ends in the crate and earns nothing,
// and a floor that stops being shown gives its products back.
TEST_F(FactoryViewTest, BeltProductsArePooledRecycledAndEarnNothing) {
    OpenFloors(1, 3, 4);
    if (current().victimView) current().victimView->ClearData();  // no victims: no strikes
    BusRecorder bus;
    bus.Listen({SendType::ProductMoveComplete, SendType::FloorEarnCoin});
    const double coin = factory(1).Coin();
    Seconds(30.0f);
    FactoryInfo& f = factory(1);
    // One leaves each floor's machine every 1.5 s and rides 3 s.
    EXPECT_GE(bus.Count(SendType::ProductMoveComplete), 3 * 16);
    EXPECT_EQ(bus.Count(SendType::FloorEarnCoin), 0);
    EXPECT_EQ(f.Coin(), coin);
    // Made once, reused ever since: a few per floor, never one per ride.
    EXPECT_LE(f.TotalProductList().size(), 3u * 3u);
    std::size_t riding = 0;
    for (int id = 1; id <= 3; ++id) {
        FloorView* v = current().GetFloorViewWithID(id);
        ASSERT_NE(v, nullptr);
        riding += floor(1, id).ProductInfoList().size();
        EXPECT_EQ(v->productUseList.size(), floor(1, id).ProductInfoList().size()) << id;
        EXPECT_LE(v->productUseList.size() + v->productWaitList.size(), 3u) << id;  // views recycled too
        for (ProductInfo* p : floor(1, id).ProductInfoList()) {
            EXPECT_EQ(p->State, ItemState::InUse);
            EXPECT_EQ(p->ProductType, ProductType::Egg);
        }
    }
    EXPECT_GE(riding, 3u);
    // Hidden: every product back in the pool, none ticking.
    current().HideFloorView(2);
    EXPECT_TRUE(floor(1, 2).ProductInfoList().empty());
    std::size_t idle = 0;
    for (auto& p : f.TotalProductList()) idle += p->State == ItemState::None ? 1 : 0;
    EXPECT_GE(idle, 2u);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A stand-in victim: a tagged body the workers' triggers see.
class StrikeRoad : public FactoryViewTest {
protected:
    // The tag and the collider are what the workers react to. Nothing moves the body, so it stays
    // where it is put unless a follower is added.
    engine::GameObject* MakeVictim(glm::vec3 at) {
        engine::GameObject* v = eng->scene().Create("TestVictim");
        v->SetTag("Victim");
        auto* c = v->AddComponent<engine::SphereCollider>();
        // A solid body, as the victim is the one being detected; the triggers are on the worker's
        // side.
        c->isTrigger = false;
        c->radius = 0.45f;
        // Raised so that the sphere stands on the ground: with radius 0.45 it reaches from 0.05 to
        // 0.95 above the object's position.
        c->center = {0, 0.5f, 0};
        v->transform().SetPosition(at);
        return v;
    }
    // A victim running the factory's line from its far end at the victims' speed.
    engine::GameObject* RunningVictim() {
        // The starting point does not matter, because the follower places the victim on the line.
        engine::GameObject* victim = MakeVictim(glm::vec3(0.0f));
        auto* follower = victim->AddComponent<engine::SplineFollower>();
        follower->followSpeed = 2.0f;
        follower->direction = engine::SplineFollower::Direction::Backward;
        // Position 1 is the far end, and running backward leads from there to 0, along the whole
        // line.
        follower->startPosition = 1.0;
        // Bound last, so that the follower already has its speed, direction and start when it
        // receives the line.
        follower->SetSpline(current().ItemGO()->Find("Victim/Line")->GetComponent<engine::Spline>());
        return victim;
    }
    // Only the test's victims run: the factory's own line is taken off the screen.
    static void QuietLine() {
        // Acts on the factory shown at that moment, so it has to be called again after a switch.
        if (current().victimView) current().victimView->ClearData();
    }
    static glm::vec3 MonsterAt(int floorID) {
        return current().GetFloorViewWithID(floorID)->monster->transform().position();
    }
    BusRecorder bus;
};

TEST_F(StrikeRoad, TheWorkerIdlesUntilAVictimIsInRangeThenStrikesItOnceAndEarns) {
    bus.Listen({SendType::OnHit, SendType::FloorEarnCoin});
    OpenFloors(1, 1);
    QuietLine();
    FloorView* view = current().GetFloorViewWithID(1);
    Seconds(6.0f);  // well past the cool-down: nothing to strike, no strike
    EXPECT_NE(view->anim->GetCurrentStateName().rfind("Idle", 0), std::string::npos);  // one of the idles
    EXPECT_FALSE(view->hand->activeSelf());
    EXPECT_EQ(bus.Count(SendType::OnHit), 0);

    // One victim runs the factory's line from its far end, as the line sends them.
    double before = factory(1).Coin();
    engine::GameObject* victim = RunningVictim();
    bool attacked = false;
    for (int i = 0; i < 60 * 12 && bus.Count(SendType::OnHit) == 0; ++i) {
        Step();
        attacked = attacked || view->anim->GetCurrentStateName() == "Attack1";  // floor 1's attack
    }
    EXPECT_TRUE(attacked);
    ASSERT_EQ(bus.Count(SendType::OnHit), 1);
    const Payload& hit = bus.messages.front().payload;
    EXPECT_EQ(Arg<engine::Transform*>(hit, 0), view->Trans());
    EXPECT_EQ(Arg<engine::Transform*>(hit, 1), &victim->transform());
    EXPECT_EQ(Arg<float>(hit, 2), floor(1, 1).damage);
    EXPECT_GT(factory(1).Coin(), before);
    EXPECT_EQ(bus.Count(SendType::FloorEarnCoin), 1);
    EXPECT_TRUE(view->vicList.empty());
    EXPECT_EQ(view->earnProxyList.size(), 1u);  // the earning pops up over the floor
    // The strike window closes with the clip; the victim runs on and is not struck again.
    Seconds(3.0f);
    EXPECT_FALSE(view->isAttack);
    EXPECT_FALSE(view->hand->activeSelf());
    EXPECT_EQ(bus.Count(SendType::OnHit), 1);
}

// The line and the workers are laid out so that a victim running the whole line is struck by
// every floor once, on the chicken, cow and sheep factories alike.
TEST_F(StrikeRoad, EveryFloorOfTheLineStrikesARunningVictimOnce) {
    bus.Listen({SendType::OnHit});
    for (int factoryID : {1, 4, 7}) {
        SCOPED_TRACE("factory " + std::to_string(factoryID));
        // Switches directly instead of sending a next request. QuietLine has to follow, since the
        // new factory brings its own line.
        FactoryMgr::Instance().SetCurFactoryID(factoryID);
        OpenFloors(factoryID, 10);
        QuietLine();
        // Lets the cool-downs run out, so that each worker is ready when the victim comes by.
        Seconds(6.0f);
        // Drops whatever was recorded up to here, so that only strikes on this round's victim are
        // counted.
        bus.messages.clear();
        engine::GameObject* victim = RunningVictim();
        // At 2 units a second this is enough for 56 units of line.
        Seconds(28.0f);
        // Each recorded strike is traced back to its floor by the transform in the payload. A
        // floor that strikes twice appears twice, so comparing the lists catches both missed and
        // repeated strikes.
        std::vector<int> struckBy;
        for (const auto& m : bus.messages)
            for (auto& [id, view] : current().floorViewDic)
                if (view->Trans() == Arg<engine::Transform*>(m.payload, 0)) struckBy.push_back(id);
        std::vector<int> expected;
        // For factory 4 this gives 31 to 40.
        for (int i = 1; i <= 10; ++i) expected.push_back((factoryID - 1) * 10 + i);
        // Sorted because the order in which the victim passes the floors is not what is being
        // checked.
        std::sort(struckBy.begin(), struckBy.end());
        EXPECT_EQ(struckBy, expected);
        // Removed so that the next factory meets only its own victim.
        engine::GameObject::Destroy(victim);
    }
}

TEST_F(StrikeRoad, AVictimTouchingTheHandOutsideTheStrikeWindowIsNotStruck) {
    bus.Listen({SendType::OnHit});
    OpenFloors(1, 1);
    FloorView* view = current().GetFloorViewWithID(1);
    Step(2);
    // The hand is switched on by hand, without the clip's event: no strike window.
    view->hand->SetActive(true);
    // Placed right on the hand, so the two overlap and the only thing missing is the strike
    // window.
    MakeVictim(view->hand->transform().position());
    Step(2);
    EXPECT_EQ(bus.Count(SendType::OnHit), 0);
}

TEST_F(StrikeRoad, FloorsPickTheirAttackByFloorNumber) {
    OpenFloors(1, 10);
    QuietLine();
    Seconds(6.0f);
    std::vector<engine::GameObject*> victims;
    // One victim beside each worker, 0.8 to the side, so all ten have a target at the same moment.
    for (int id = 1; id <= 10; ++id) victims.push_back(MakeVictim(MonsterAt(id) + glm::vec3(0.8f, 0, 0)));
    // Just enough for the workers to notice and begin; the state is read before the clips can end.
    Step(2);
    for (int id = 1; id <= 10; ++id) {
        // Floors 3, 5, 7, 9 and 10 use the second attack; 1, 2, 4, 6 and 8 use the first. Neither
        // odd and even nor a simple limit gives this split.
        bool second = id == 3 || id == 5 || id == 7 || id == 9 || id == 10;
        EXPECT_EQ(current().GetFloorViewWithID(id)->anim->GetCurrentStateName(),
                  second ? "Attack2" : "Attack1")
            << "floor " << id;
    }
}

TEST_F(StrikeRoad, ClearingAFloorRemovesEveryPopUpOnceAndThePoolFilesEachOnce) {
    OpenFloors(1, 1);
    FloorView* view = current().GetFloorViewWithID(1);
    for (int i = 0; i < 3; ++i) view->ShowEarn(100);
    ASSERT_EQ(view->earnProxyList.size(), 3u);
    // A copy, because ClearData empties the floor's own list.
    std::vector<FxEarnProxy*> shown = view->earnProxyList;
    view->ClearData();
    EXPECT_TRUE(view->earnProxyList.empty());
    for (FxEarnProxy* p : shown) EXPECT_FALSE(p->gameObject().activeSelf());
    // Their 2 s timers were stopped: nothing is filed a second time later.
    Seconds(2.5f);
    // Filed under the folder and the instance's name, with its "(Clone)" ending. A wrong key would
    // create an empty entry and fail the count below.
    auto& idle = ObjectPool::Instance().poolDic["Particle/coinCount(Clone)"];
    EXPECT_EQ(idle.size(), 3u);
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, "already in the pool"));
    // A pop-up that ends by itself leaves its floor's list too.
    OpenFloors(1, 1);
    view->ShowEarn(5);
    ASSERT_EQ(view->earnProxyList.size(), 1u);
    // A little over the 2 s that a pop-up lives.
    Seconds(2.2f);
    EXPECT_TRUE(view->earnProxyList.empty());
}

TEST_F(FactoryViewTest, SpeedBoostRunsTheWorkersThreeTimesFasterWithWind) {
    OpenFloors(1, 2);
    Step(2);
    // Set before the message, so a handler that looks at the flag finds the new value.
    FactoryMgr::Instance().BoostOpen = true;
    Send::SendMsg(SendType::SpeedBoostOpen, true);  // as the factory manager sends it
    for (int id : {1, 2}) {
        EXPECT_EQ(current().GetFloorViewWithID(id)->anim->speed(), 3.0f);
        EXPECT_TRUE(current().GetFloorViewWithID(id)->windFX->activeSelf());
    }
    FactoryMgr::Instance().BoostOpen = false;
    Send::SendMsg(SendType::SpeedBoostOpen, false);
    EXPECT_EQ(current().GetFloorViewWithID(1)->anim->speed(), 1.0f);
    EXPECT_FALSE(current().GetFloorViewWithID(1)->windFX->activeSelf());
}

TEST_F(FactoryViewTest, PortalShowsWithItsOwnCameraAndANextRequestOnlyLeavesIt) {
    OpenFloors(1, 10);
    Send::SendMsg(SendType::ShowPortal);
    EXPECT_TRUE(FactoryMgr::Instance().InPortal);
    ASSERT_EQ(views().portalDic.size(), 1u);
    // Kept after the portal is hidden: it is only switched off, so the pointer can still be read.
    engine::Transform* portal = views().portalDic.at("Portal_100");
    EXPECT_TRUE(portal->gameObject().activeInHierarchy());
    EXPECT_NE(engine::Camera::main(), CameraViewMgr::Instance().m_camera);
    Send::SendMsg(SendType::NextFactory);
    EXPECT_FALSE(FactoryMgr::Instance().InPortal);
    EXPECT_FALSE(portal->gameObject().activeSelf());
    // The request was used up by leaving the portal. The factory stays at 1, although all its
    // floors are open.
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    EXPECT_EQ(engine::Camera::main(), CameraViewMgr::Instance().m_camera);
    // Showing it again reuses the one instance; leaving when not shown does nothing.
    Send::SendMsg(SendType::ShowPortal);
    Send::SendMsg(SendType::HidePortal);
    Send::SendMsg(SendType::HidePortal);
    EXPECT_EQ(views().portalDic.size(), 1u);
    EXPECT_FALSE(FactoryMgr::Instance().InPortal);
}

TEST_F(FactoryViewTest, AProductArrivingWithoutAViewIsLogged) {
    // Puts MoveComplete on its path for a missing view. From here on current() must not be used,
    // as it would dereference null.
    views().currentFactoryView = nullptr;
    views().MoveComplete(1, "x", nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "current Factory View is null!"));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The shipped assets, except that factories 1 and 2 name a template without its "Victim" child.
class BrokenFactoryTemplate : public FactoryViewTest {
protected:
    // Starts the game itself instead of calling the parent's SetUp, because the altered folder has
    // to be complete before anything is loaded from it.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("ft_views_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since creating a link
        // over an existing one fails.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path src = FT_ASSETS_DIR;
        // Everything that stays the same is linked, not copied. Prefab and refdata become real
        // folders, so that files can be added without writing into the shipped assets.
        for (const auto& e : fs::directory_iterator(src))
            if (e.path().filename() != "Prefab" && e.path().filename() != "refdata")
                fs::create_directory_symlink(e.path(), dir / e.path().filename());
        fs::create_directories(dir / "Prefab" / "Factory");
        for (const auto& e : fs::directory_iterator(src / "Prefab"))
            if (e.path().filename() != "Factory")
                fs::create_directory_symlink(e.path(), dir / "Prefab" / e.path().filename());
        for (const auto& e : fs::directory_iterator(src / "Prefab" / "Factory"))
            fs::create_symlink(e.path(), dir / "Prefab" / "Factory" / e.path().filename());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement.
        std::ofstream(dir / "Prefab" / "Factory" / "Factory_NoVictim.json")
            << R"({"name":"Factory","children":[{"name":"Floors"},{"name":"FX"},{"name":"FactoryUI"}]})";
        fs::create_directories(dir / "refdata");
        // The map table is held back because it is rewritten below, and writing through a link
        // would change the shipped file.
        for (const auto& e : fs::directory_iterator(src / "refdata"))
            if (e.path().filename() != "map.txt")
                fs::create_symlink(e.path(), dir / "refdata" / e.path().filename());
        std::ifstream in(src / "refdata" / "map.txt");
        std::ofstream out(dir / "refdata" / "map.txt");
        std::string line;
        for (int n = 0; std::getline(in, line); ++n) {
            // The tab belongs to the match: without it, rows such as 10 or 21 would be changed
            // too.
            if (line.rfind("1\t", 0) == 0 || line.rfind("2\t", 0) == 0) {
                // Replaces the second column and keeps the rest: id, tab, old name, tab, rest
                // becomes id, tab, Factory_NoVictim, tab, rest. A matching row needs two tabs, as
                // b is used as a position.
                auto a = line.find('\t'), b = line.find('\t', a + 1);
                line = line.substr(0, a + 1) + "Factory_NoVictim" + line.substr(b);
            }
            out << line << "\n";
        }
        // Closed before the start, so that the game reads the whole table and not what has been
        // flushed so far.
        out.close();
        auto o = DefaultOptions();
        o.assets = dir;
        Start(o);
        Boot();
    }
    void TearDown() override {
        // The game goes down first, as it runs on this folder. Removing the folder deletes the
        // links, not the files they lead to.
        FactoryViewTest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(BrokenFactoryTemplate, AFactoryTemplateMissingAChildIsNamedOnceAndTheDefaultIsShown) {
    constexpr const char* kReport =
        "Factory template Factory/Factory_NoVictim has no child \"Victim\"; showing Factory_1_1 instead";
    ASSERT_NE(views().currentFactoryView, nullptr);
    EXPECT_EQ(current().ItemGO()->name(), "Factory_1_1(Clone)");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kReport), 1);
    // The game goes on: the free floor opens and the next factory (same broken template) shows
    // the default as well, without a second report.
    Click(unlockPanel(), "Lock/btnUpgrade");
    EXPECT_NE(current().GetFloorViewWithID(1), nullptr);
    OpenFloors(1, 10);
    Send::SendMsg(SendType::NextFactory);
    Seconds(0.4f);
    EXPECT_EQ(current().FactoryInfo, &factory(2));
    EXPECT_EQ(current().ItemGO()->name(), "Factory_1_1(Clone)");
    // The default template is shown for both factories, but each has its own instance.
    EXPECT_NE(current().ItemGO(), views().factoryViewDic.at(1)->ItemGO());
    // Still one: the report is tied to the template, not to the factory that asks for it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kReport), 1);
}

}  // namespace
