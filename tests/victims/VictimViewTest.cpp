#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/VictimInfo.h"
#include "framework/InstantiateMgr.h"
#include "framework/Probes.h"
#include "framework/ToolMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/render3d/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefEnums.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"
#include "victims/FXType.h"
#include "victims/Victim.h"
#include "victims/VictimUI.h"
#include "victims/VictimView.h"

namespace {

// The real game on the shipped tables and templates: factory 1 on screen with its victim line.
class VictimViewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng->scene().Create("Launch")->AddComponent<Launch>();
        for (int i = 0; i < 300 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
        ASSERT_NE(line(), nullptr);
    }
    static FactoryInfo& factory() { return *FactoryMgr::Instance().GetFacotryInfoFromID(1); }
    static VictimInfo& model() { return *factory().victimInfo; }
    static VictimView* line() {
        auto* view = FactoryViewMgr::Instance().currentFactoryView;
        return view ? view->victimView.get() : nullptr;
    }
    // Floors 1..count of factory 1 open, as a saved game would have them.
    void OpenFloors(int count) {
        for (int i = 1; i <= count; ++i) factory().GetFloorInfoFromID(i)->UpgradeSuccess();
        Send::SendMsg(SendType::UnlockAllView);
    }
    // One victim on the line, the only one (nothing else spawns: no floor is open).
    Victim& Spawn() {
        line()->CreateVictim();
        EXPECT_FALSE(line()->vicList.empty());
        return *line()->vicList.back();
    }
    static void Strike(engine::Transform* floor, Victim& v, float damage) {
        Send::SendMsg(SendType::OnHit, floor, v.Trans, damage);
    }
    // Stand-ins for the striking floors: only their transforms matter to the line.
    engine::Transform* FloorMark(int n) {
        return &eng->scene().Create("FloorMark" + std::to_string(n))->transform();
    }
    std::set<float> SpawnedHP(int n) {
        std::set<float> hp;
        for (int i = 0; i < n; ++i) hp.insert(Spawn().startHP);
        return hp;
    }
    static int PoolCount(const std::string& key, engine::GameObject* go) {
        auto& list = InstantiateMgr::Instance().ObjectPoolDic[key];
        return static_cast<int>(std::count(list.begin(), list.end(), go));
    }
    BusRecorder bus;
};

TEST_F(VictimViewTest, VictimsGrowStrongerWithTheOpenFloors) {
    struct Case {
        int floors;
        std::set<float> hp;
    };
    // step = 1 .. (n + 1) / 2, eight hit points a step
    const Case cases[] = {{1, {8}}, {2, {8}}, {5, {8, 16, 24}}};
    int open = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.floors) + " floors");
        OpenFloors(c.floors);
        open = c.floors;
        EXPECT_EQ(FactoryMgr::Instance().GetUnlcokFloorCount(), open);
        EXPECT_EQ(SpawnedHP(60), c.hp);
        line()->ClearData();  // the view of a hidden factory
        FactoryViewMgr::Instance().currentFactoryView->SetData(&factory(), false, false, {});
    }
}

TEST_F(VictimViewTest, EachFloorStrikesAVictimOnce) {
    bus.Listen({SendType::GetFX, SendType::AddAchievement});
    Victim& v = Spawn();
    ASSERT_EQ(v.startHP, 8);
    engine::Transform *a = FloorMark(1), *b = FloorMark(2), *c = FloorMark(3);
    Strike(a, v, 2);
    Strike(a, v, 2);  // the same floor again: no damage
    EXPECT_FLOAT_EQ(v.HP, 6);
    Strike(b, v, 1.5f);
    Strike(c, v, 1.5f);
    EXPECT_FLOAT_EQ(v.HP, 3);
    EXPECT_FALSE(v.isDie);
    EXPECT_EQ(bus.messages.size(), 0u);
    // A strike for a transform that is no victim of this line does nothing.
    Send::SendMsg(SendType::OnHit, FloorMark(4), FloorMark(5), 100.0f);
    EXPECT_FLOAT_EQ(v.HP, 3);
}

TEST_F(VictimViewTest, AVictimStruckToZeroDiesWithBothEffectsAndGoesTwoSecondsLater) {
    bus.Listen({SendType::GetFX, SendType::AddAchievement});
    Victim& v = Spawn();
    engine::GameObject* obj = v.go;
    engine::GameObject* rider = v.chicken;
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(v.closetoolTF, nullptr);
    Strike(FloorMark(1), v, 8);  // exactly the hit points
    EXPECT_EQ(v.HP, 0);
    EXPECT_TRUE(v.isDie);
    ASSERT_EQ(bus.Count(SendType::GetFX), 2);
    EXPECT_EQ(Arg<FXType>(bus.messages[0].payload, 0), FXType::Die);
    EXPECT_EQ(Arg<engine::Transform*>(bus.messages[0].payload, 1), &rider->transform());
    EXPECT_EQ(Arg<FXType>(bus.messages[1].payload, 0), FXType::DieBlood);
    EXPECT_EQ(Arg<engine::Transform*>(bus.messages[1].payload, 1), v.Trans);
    ASSERT_EQ(bus.Count(SendType::AddAchievement), 1);
    const Payload& ach = bus.Last(SendType::AddAchievement)->payload;
    EXPECT_EQ(Arg<AchievementType>(ach, 0), AchievementType::Product);
    EXPECT_EQ(Arg<int>(ach, 1), 1);
    EXPECT_EQ(Arg<int>(ach, 2), 1);
    // The models went back at once; the body stays for the effect, frozen, bar hidden.
    EXPECT_EQ(v.chicken, nullptr);
    EXPECT_EQ(v.closetoolTF, nullptr);
    EXPECT_EQ(v.spfollow->followSpeed, 0);
    EXPECT_FALSE(v.hpRoot->activeSelf());
    EXPECT_TRUE(obj->activeSelf());

    // Another floor strikes during the delay: blood again, but no second death.
    bus.Clear();
    Strike(FloorMark(2), v, 3);
    EXPECT_EQ(bus.Types(), std::vector<SendType>{SendType::GetFX});
    EXPECT_EQ(Arg<FXType>(bus.messages[0].payload, 0), FXType::DieBlood);

    eng->RunFor(1.9);
    EXPECT_EQ(line()->vicList.size(), 1u);
    eng->RunFor(0.2);
    EXPECT_TRUE(line()->vicList.empty());
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(PoolCount("Chicken", obj), 1);  // back in its pool exactly once
}

TEST_F(VictimViewTest, TheBarShowsOnlyBetweenFullAndZero) {
    Victim& v = Spawn();
    EXPECT_FALSE(v.hpRoot->activeSelf());
    Strike(FloorMark(1), v, 2);
    EXPECT_TRUE(v.hpRoot->activeSelf());
    EXPECT_FLOAT_EQ(v.spriteHp->transform().localScale().x, 6.0f / 8.0f * 0.5f);
    EXPECT_FLOAT_EQ(v.spriteHp->transform().localScale().y, 2.0f);
}

// A hidden bar is left alone while its victim runs and turns; it must face the camera from the
// moment it shows, before the victim's next update, and keep facing it as the victim turns.
TEST_F(VictimViewTest, TheBarFacesTheCameraFromTheMomentItShows) {
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto facing = [&](const Victim& v) {
        return std::abs(glm::dot(v.hpRoot->transform().rotation(), cam->transform().rotation()));
    };
    Victim& v = Spawn();
    for (int i = 0; i < 90; ++i) eng->Frame();  // along the line, round its bends
    ASSERT_FALSE(v.hpRoot->activeSelf());
    Strike(FloorMark(1), v, 2);
    ASSERT_TRUE(v.hpRoot->activeSelf());
    EXPECT_NEAR(facing(v), 1.0f, 1e-5f) << "as it shows";
    for (int i = 0; i < 60; ++i) {
        eng->Frame();
        v.Update();  // the line may move the victim after its view has turned the bar
        ASSERT_NEAR(facing(v), 1.0f, 1e-5f) << "frame " << i;
    }
}

// The bounce is three phases of 0.1 s, shortened by the boost multiplier.
TEST_F(VictimViewTest, TheHitBounceRunsFasterUnderTheBoost) {
    struct Case {
        bool boost;
        int peakFrames;  // frames of 1/60 s to the 1.2 peak
    };
    for (const Case c : {Case{false, 6}, Case{true, 3}}) {
        SCOPED_TRACE(c.boost ? "boost x2" : "no boost");
        FactoryMgr::Instance().BoostOpen = c.boost;
        FactoryMgr::Instance().BoostMul = 2;
        Victim& v = Spawn();
        Strike(FloorMark(c.boost ? 2 : 1), v, 1);
        Frames(c.peakFrames);
        EXPECT_NEAR(v.Trans->localScale().x, 1.2f, 0.01f);
        Frames(c.peakFrames);
        EXPECT_NEAR(v.Trans->localScale().x, 0.8f, 0.01f);
        Frames(c.peakFrames);
        EXPECT_NEAR(v.Trans->localScale().x, 1.0f, 0.01f);
    }
}

// A running victim speeds up as the boost starts and slows down again as it ends (the line is
// told by the boost's message, as the factory manager sends it).
TEST_F(VictimViewTest, ARunningVictimFollowsTheBoostAsItStartsAndEnds) {
    Victim& v = Spawn();
    auto stepOf = [&v, this] {
        double before = v.spfollow->percent();
        eng->Frame();
        return before - v.spfollow->percent();
    };
    eng->Frame();
    double plain = stepOf();
    ASSERT_GT(plain, 0.0);
    Send::SendMsg(SendType::OpenBoost);
    ASSERT_TRUE(FactoryMgr::Instance().BoostOpen);
    EXPECT_NEAR(stepOf() / plain, FactoryMgr::Instance().BoostMul, 1e-3);
    FactoryMgr::Instance().BoostOpen = false;
    Send::SendMsg(SendType::SpeedBoostOpen, false);
    EXPECT_NEAR(stepOf() / plain, 1.0, 1e-3);
}

TEST_F(VictimViewTest, HigherLineLevelsUnlockMoreToiletModels) {
    struct Case {
        int level;
        std::set<int> models;
    };
    const Case cases[] = {{1, {1}}, {9, {1, 2}}, {25, {1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("line level " + std::to_string(c.level));
        model().SetLevel(c.level);
        std::set<int> seen;
        std::set<std::string> riders;
        for (int i = 0; i < 80; ++i) {
            Victim& v = Spawn();
            seen.insert(v.toiType);
            ASSERT_NE(v.closetoolTF, nullptr);
            EXPECT_EQ(v.closetoolTF->name(), "closestool_" + std::to_string(v.toiType) + "(Clone)");
            ASSERT_NE(v.chicken, nullptr);
            // The animations find the rider under these names; the pool keeps its own.
            EXPECT_EQ(v.chicken->name(), v.toiType == 5 ? "chicken_1" : "chicken");
            riders.insert(v.preName);
            v.ClearData();
        }
        EXPECT_EQ(seen, c.models);
        EXPECT_GT(riders.size(), 10u) << "the eighteen chickens take turns";
    }
}

TEST_F(VictimViewTest, AVictimReachingTheStartAliveLeavesAndReturnsItsModels) {
    Victim& v = Spawn();
    engine::GameObject* obj = v.go;
    engine::GameObject* rider = v.chicken;
    std::string riderKey = v.preName.substr(0, v.preName.size() - 7);
    EXPECT_EQ(v.spfollow->percent(), 1.0);
    float run = line()->spline->length() / v.speed;
    eng->RunFor(run * 0.5f);
    EXPECT_TRUE(v.isStart);
    EXPECT_EQ(line()->vicList.size(), 1u);
    eng->RunFor(run * 0.5f + 0.5f);
    EXPECT_TRUE(line()->vicList.empty());
    EXPECT_EQ(PoolCount("Chicken", obj), 1);
    EXPECT_EQ(PoolCount(riderKey, rider), 1);
    EXPECT_EQ(rider->name(), riderKey + "(Clone)");
}

// Hiding the factory removes its victims at once, the dying ones too; their delays must not touch
// the victims of the line shown next, even when those reuse the same scene objects.
TEST_F(VictimViewTest, HidingTheFactoryWhileVictimsDieLeavesTheNextLineAlone) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        Victim& v = Spawn();
        objects.push_back(v.go);
        Strike(FloorMark(i), v, 8);
        EXPECT_TRUE(v.isDie);
    }
    eng->RunFor(1.0);
    FactoryView* view = FactoryViewMgr::Instance().currentFactoryView;
    view->HideFactoryView(false, true);
    for (engine::GameObject* o : objects) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(PoolCount("Chicken", o), 1);
    }
    view->SetData(&factory(), false, false, {});
    ASSERT_NE(line(), nullptr);
    std::vector<Victim*> fresh;
    for (int i = 0; i < 3; ++i) fresh.push_back(&Spawn());
    eng->RunFor(1.5);  // the old delays would have ended here
    ASSERT_EQ(line()->vicList.size(), 3u);
    for (Victim* v : fresh) {
        EXPECT_FALSE(v->isDie);
        EXPECT_TRUE(v->go->activeSelf());
        EXPECT_NE(v->chicken, nullptr);
    }
    for (engine::GameObject* o : objects) EXPECT_LE(PoolCount("Chicken", o), 1);
}

// Each showing of the factory makes a new line view on the same panel: one click is one upgrade.
TEST_F(VictimViewTest, APanelShownAgainUpgradesOncePerClick) {
    FactoryView* view = FactoryViewMgr::Instance().currentFactoryView;
    for (int i = 0; i < 2; ++i) {
        view->HideFactoryView(false, true);
        view->SetData(&factory(), false, false, {});
    }
    CurrencyMgr::Instance().SetGold(1e9);
    line()->VictimUI->btnUpgrade->Click();
    EXPECT_EQ(model().Level(), 2);
}

TEST_F(VictimViewTest, APanelWithoutAModelSaysSo) {
    VictimUI panel(nullptr);
    panel.SetData(nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "VictimInfo is null!"));
}

TEST_F(VictimViewTest, ThePanelShowsTheLineAndUpgradesIt) {
    engine::GameObject* panel = line()->VictimUI->ItemGO;
    auto text = [&](const char* path) { return panel->Find(path)->GetComponent<engine::Text>()->text; };
    auto colour = [&] { return panel->Find("btnUpgrade")->GetComponent<engine::Image>()->color; };
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(text("level"), "Lv1");
    EXPECT_EQ(text("TextEfficiency"), "5.3s/");
    double price = model().GetUpgradeCost();
    EXPECT_EQ(text("btnUpgrade/Text"), ToolMgr::ACNum(price, false, 3));
    EXPECT_EQ(colour(), ToolMgr::HexToColor(VictimUI::COLOR_LOCK));
    EXPECT_FALSE(panel->Find("btnReset")->activeSelf());
    EXPECT_FALSE(panel->Find("btnMax")->activeSelf());
    EXPECT_EQ(*Probes::Instance().Read("victim.1.level"), 1);
    EXPECT_FLOAT_EQ(Probes::Instance().Read("victim.1.interval")->get<float>(), 5.3f);
    EXPECT_EQ(*Probes::Instance().Read("victim.1.upgradeCost"), price);

    panel->Find("btnUpgrade")->GetComponent<engine::Button>()->Click();  // no cash
    EXPECT_EQ(model().Level(), 1);
    CurrencyMgr::Instance().SetGold(price * 10);
    line()->RefreshUI();
    EXPECT_EQ(colour(), ToolMgr::HexToColor(VictimUI::COLOR_UNLOCK));
    panel->Find("btnUpgrade")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(model().Level(), 2);
    EXPECT_EQ(text("level"), "Lv2");
    EXPECT_EQ(text("TextEfficiency"), "4.6s/");
    EXPECT_EQ(text("btnUpgrade/Text"), ToolMgr::ACNum(model().GetUpgradeCost(), false, 3));

    model().SetLevel(25);
    model().RefreshData();
    EXPECT_EQ(text("btnUpgrade/Text"), "Max");
    EXPECT_TRUE(panel->Find("btnMax")->activeSelf());
    int stars = 0;
    for (auto* s : line()->VictimUI->starList) stars += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, 5);
    panel->Find("btnUpgrade")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(model().Level(), 25);
}

}  // namespace
