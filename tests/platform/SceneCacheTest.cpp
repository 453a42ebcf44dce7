// The scene keeps world matrices, active-in-hierarchy flags and the frame's component lists
// between changes. These tests change the scene in every way that must refresh them and compare
// with values worked out from scratch.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render3d/Camera.h"
#include "support/GameFixture.h"
#include "support/Probe.h"

namespace {

class SceneCacheTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Probe::journal = &journal;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Probe::journal = nullptr;
    }
    engine::Scene& scene() { return eng->scene(); }
    std::vector<std::string> journal;
};

// The world matrix as the chain of local matrices, with nothing cached.
glm::mat4 ChainMatrix(const engine::GameObject& go) {
    glm::mat4 m = go.transform().localMatrix();
    for (const engine::GameObject* p = go.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

void ExpectWorldMatches(const engine::GameObject& go, const std::string& step) {
    glm::mat4 want = ChainMatrix(go);
    glm::mat4 got = go.transform().localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            ASSERT_NEAR(got[c][r], want[c][r], 1e-4f) << go.name() << " after " << step;
    glm::vec3 p = go.transform().position();
    ASSERT_NEAR(glm::distance(p, glm::vec3(want[3])), 0.0f, 1e-4f) << go.name() << " after " << step;
    glm::quat rot = go.transform().localRotation();
    for (const engine::GameObject* q = go.parent(); q; q = q->parent())
        rot = q->transform().localRotation() * rot;
    ASSERT_NEAR(glm::distance(go.transform().forward(), rot * glm::vec3(0, 0, 1)), 0.0f, 1e-4f)
        << go.name() << " after " << step;
    glm::vec3 back = go.transform().InverseTransformPoint(glm::vec3(want * glm::vec4(1, 2, 3, 1)));
    ASSERT_NEAR(glm::distance(back, glm::vec3(1, 2, 3)), 0.0f, 1e-3f) << go.name() << " after " << step;
    glm::vec3 scale = go.transform().localScale();
    for (const engine::GameObject* q = go.parent(); q; q = q->parent()) scale *= q->transform().localScale();
    ASSERT_EQ(go.transform().lossyScale(), scale) << go.name() << " after " << step;
}

// Every cached world value, read so a stale one would be there to find.
void ReadWorld(const engine::GameObject& go) {
    (void)go.transform().localToWorldMatrix();
    (void)go.transform().worldToLocalMatrix();
    (void)go.transform().rotation();
    (void)go.transform().lossyScale();
}

TEST_F(SceneCacheTest, WorldValuesFollowEveryChangeAboveAndBelow) {
    auto* a = scene().Create("A");
    auto* b = scene().Create("B", a);
    auto* c = scene().Create("C", b);
    auto* d = scene().Create("D", c);
    auto* other = scene().Create("Other");
    other->transform().SetLocalPosition({-4, 1, 2});
    other->transform().SetLocalEulerAngles({0, 0, 30});
    b->transform().SetLocalPosition({0, 1, 0});
    c->transform().SetLocalPosition({0, 0, 2});
    d->transform().SetLocalPosition({1, 0, 0});
    std::vector<engine::GameObject*> all = {a, b, c, d, other};

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"moving the root",
         [&] {
             a->transform().SetLocalPosition({5, 0, 0});
         }},
        {"turning the root",
         [&] {
             a->transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"scaling the middle",
         [&] {
             b->transform().SetLocalScale({2, 1, 0.5f});
         }},
        {"rotating the middle by quaternion",
         [&] { b->transform().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 1, 0)))); }},
        {"placing a leaf in world space",
         [&] {
             d->transform().SetPosition({3, 3, 3});
         }},
        {"turning a leaf in world space",
         [&] {
             d->transform().SetEulerAngles({10, 20, 30});
         }},
        {"moving the root again after reading the leaf",
         [&] {
             a->transform().SetLocalPosition({-1, 2, 0});
         }},
        {"reparenting the middle, keeping its world place",
         [&] { c->transform().SetParent(&other->transform(), true); }},
        {"reparenting without keeping the world place",
         [&] { c->transform().SetParent(&a->transform(), false); }},
        {"moving the old parent",
         [&] {
             other->transform().SetLocalPosition({9, 9, 9});
         }},
        {"sibling order", [&] { c->transform().SetAsFirstSibling(); }},
        {"to the root", [&] { c->transform().SetParent(nullptr, true); }},
        {"under a leaf", [&] { other->transform().SetParent(&d->transform(), false); }},
        {"the same value again", [&] { a->transform().SetLocalPosition(a->transform().localPosition()); }},
        {"moving only, after the rotation and scale were read",
         [&] {
             b->transform().SetLocalPosition({2, 2, 2});
             (void)d->transform().rotation();
             b->transform().SetLocalEulerAngles({30, 0, 0});
         }},
        {"turning a leaf in world space under a parent that only moved",
         [&] {
             c->transform().SetLocalPosition({0, 3, 0});
             d->transform().SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
         }},
    };
    for (const Step& s : steps) {
        for (auto* go : all) ReadWorld(*go);
        s.change();
        for (auto* go : all) ExpectWorldMatches(*go, s.name);
    }
    // a moved object's position is the leaf's world point, not the one it had when read first
    glm::vec3 before = d->transform().position();
    c->transform().SetLocalPosition(c->transform().localPosition() + glm::vec3(0, 10, 0));
    EXPECT_NEAR(d->transform().position().y, before.y + 10, 1e-4f);
}

// A leaf's values read while the ones above it are stale, then a second change above: marking
// stops at a transform that is already stale, so the leaf must not be left fresh under it.
TEST_F(SceneCacheTest, ALeafReadAloneUnderStaleParentsSeesTheNextChange) {
    auto* root = scene().Create("Root");
    auto* mid = scene().Create("Mid", root);
    auto* leaf = scene().Create("Leaf", mid);
    leaf->transform().SetLocalPosition({1, 0, 0});
    struct Change {
        const char* name;
        std::function<void(engine::Transform&, float)> change;
        std::function<void(const engine::Transform&)> readOne;  // only the value that change affects
    };
    const std::vector<Change> changes = {
        {"scale",
         [](engine::Transform& t, float v) {
             t.SetLocalScale({v, 1, 2});
         },
         [](const engine::Transform& t) { (void)t.lossyScale(); }},
        {"turn",
         [](engine::Transform& t, float v) {
             t.SetLocalEulerAngles({0, 10 * v, 0});
         },
         [](const engine::Transform& t) { (void)t.rotation(); }},
        {"move",
         [](engine::Transform& t, float v) {
             t.SetLocalPosition({0, v, 0});
         },
         [](const engine::Transform& t) { (void)t.localToWorldMatrix(); }},
    };
    for (const auto& [name, change, readOne] : changes) {
        for (auto* go : {root, mid, leaf}) ReadWorld(*go);
        change(root->transform(), 2);
        readOne(leaf->transform());
        change(root->transform(), 3);
        for (auto* go : {root, mid, leaf}) ExpectWorldMatches(*go, name);
    }
}

TEST_F(SceneCacheTest, ActiveInHierarchyFollowsActivationAndParenting) {
    auto* a = scene().Create("A");
    auto* b = scene().Create("B", a);
    auto* c = scene().Create("C", b);
    auto* loose = scene().Create("Loose");
    auto chain = [&] {
        return std::vector<bool>{a->activeInHierarchy(), b->activeInHierarchy(), c->activeInHierarchy(),
                                 loose->activeInHierarchy()};
    };
    using V = std::vector<bool>;
    EXPECT_EQ(chain(), (V{true, true, true, true}));
    a->SetActive(false);
    EXPECT_EQ(chain(), (V{false, false, false, true}));
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(chain(), (V{true, false, false, true}));  // B itself is still off
    // out from under the inactive object, and back in
    c->transform().SetParent(&loose->transform());
    EXPECT_EQ(chain(), (V{true, false, true, true}));
    loose->transform().SetParent(&b->transform());
    EXPECT_EQ(chain(), (V{true, false, false, false}));
    b->SetActive(true);
    EXPECT_EQ(chain(), (V{true, true, true, true}));
    // made under an inactive parent
    b->SetActive(false);
    auto* late = scene().Create("Late", c);
    EXPECT_FALSE(late->activeInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
}

// Reads the flags of the whole chain while it is being switched off.
class FlagReader : public engine::Component {
public:
    static inline std::vector<std::string>* journal = nullptr;
    engine::GameObject* watched = nullptr;
    void OnDisable() override {
        if (journal)
            journal->push_back(gameObject().name() +
                               (watched->activeInHierarchy() ? " sees on" : " sees off"));
    }
};

TEST_F(SceneCacheTest, HooksSeeTheNewFlagsOfTheWholeSubtree) {
    auto* a = scene().Create("A");
    auto* b = scene().Create("B", a);
    auto* c = scene().Create("C", b);
    FlagReader::journal = &journal;
    auto* r = b->AddComponent<FlagReader>();
    r->watched = c;  // below the reader, not yet reached by the propagation
    a->SetActive(false);
    FlagReader::journal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"B sees off"}));
}

// Makes a component on another object during its Update, and switches an object on.
class Spawner : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    engine::GameObject* sleeper = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        target->AddComponent<Probe>();
        sleeper->SetActive(true);
    }
};

// Only a late hook, so the frame must still mark it started.
class LateOnly : public engine::Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(SceneCacheTest, ComponentListsFollowChangesAndKeepTheirFrameSnapshot) {
    auto* first = scene().Create("First");
    auto* spawner = first->AddComponent<Spawner>();
    spawner->target = scene().Create("Made");
    spawner->sleeper = scene().Create("Sleeper");
    spawner->sleeper->SetActive(false);
    spawner->sleeper->AddComponent<Probe>();
    auto* late = scene().Create("Late")->AddComponent<LateOnly>();
    journal.clear();
    eng->Frame();
    // neither the new component nor the woken object is updated in the frame they came in
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Made.Awake", "Made.OnEnable", "Sleeper.Awake", "Sleeper.OnEnable"}));
    EXPECT_EQ(late->lateUpdates, 1);
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Made.Start", "Made.Update", "Sleeper.Start", "Sleeper.Update"}));

    // sibling order is update order
    spawner->sleeper->transform().SetAsFirstSibling();
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Sleeper.Update", "Made.Update"}));

    // a removed component and a destroyed object are not updated, in that frame or later
    spawner->target->RemoveComponent(spawner->target->GetComponent<Probe>());
    engine::GameObject::Destroy(spawner->sleeper);
    journal.clear();
    eng->Frame();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Made.OnDisable", "Made.OnDestroy", "Sleeper.OnDisable",
                                                 "Sleeper.OnDestroy"}));
    EXPECT_EQ(late->lateUpdates, 5);
}

// The update order, worked out from scratch: a walk of the active objects.
std::vector<std::string> PreOrderUpdates(const engine::Scene& scene) {
    std::vector<std::string> out;
    auto walk = [&](auto& self, const engine::GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        for (auto& c : go.components())
            if (dynamic_cast<const Probe*>(c.get())) out.push_back(go.name() + ".Update");
        for (auto& child : go.children()) self(self, *child);
    };
    for (auto& root : scene.roots()) walk(walk, *root);
    return out;
}

TEST_F(SceneCacheTest, UpdateOrderFollowsMovesNewComponentsAndActivityInEveryMix) {
    std::mt19937 rng(7);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 24; ++i) {
        engine::GameObject* parent = i < 3 ? nullptr : objects[rng() % objects.size()];
        objects.push_back(scene().Create("N" + std::to_string(i), parent));
        if (i % 3 != 1) objects.back()->AddComponent<Probe>();
    }
    auto updatesOnly = [&] {
        std::vector<std::string> out;
        for (auto& line : journal)
            if (line.ends_with(".Update")) out.push_back(line);
        return out;
    };
    eng->Frame();  // every probe started
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 3; ++k) {
            engine::GameObject* go = objects[rng() % objects.size()];
            engine::GameObject* to = objects[rng() % objects.size()];
            switch (rng() % 5) {
                case 0:
                    go->transform().SetParent(rng() % 4 == 0 ? nullptr : &to->transform(), true);
                    break;
                case 1:
                    go->transform().SetAsFirstSibling();
                    break;
                case 2:
                    go->transform().SetSiblingIndex(static_cast<int>(rng() % 3));
                    break;
                case 3:
                    go->SetActive(!go->activeSelf());
                    break;
                case 4:
                    go->AddComponent<Probe>();
                    break;
            }
        }
        eng->Frame();  // starts what came in; its update order is the next frame's
        journal.clear();
        eng->Frame();
        ASSERT_EQ(updatesOnly(), PreOrderUpdates(scene())) << "round " << round;
    }
}

// Switches objects during its Update: one off and on again, one off, one on.
class Switcher : public engine::Component {
public:
    engine::GameObject* blink = nullptr;
    engine::GameObject* off = nullptr;
    engine::GameObject* on = nullptr;
    void Update() override {
        blink->SetActive(false);
        blink->SetActive(true);
        off->SetActive(false);
        on->SetActive(true);
    }
};

TEST_F(SceneCacheTest, APassRunsWhatWasActiveWhenItBegan) {
    auto* switcher = scene().Create("Switcher")->AddComponent<Switcher>();
    for (const char* name : {"Blink", "Off", "On"}) scene().Create(name)->AddComponent<Probe>();
    switcher->blink = scene().Find("Blink");
    switcher->off = scene().Find("Off");
    switcher->on = scene().Find("On");
    switcher->on->SetActive(false);
    eng->Frame();
    switcher->off->SetActive(true);
    switcher->on->SetActive(false);
    journal.clear();
    eng->Frame();
    // Blink was on when the pass began and is on again; Off is off now; On came on during it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Blink.OnDisable", "Blink.OnEnable", "Off.OnDisable",
                                                 "On.OnEnable", "Blink.Update"}));
}

// Passed by while idle, as an effect with nothing out is; writes down its updates.
class Idler : public engine::Component {
public:
    void SetIdle(bool idle) { SetUpdateIdle(idle); }
    void Update() override { Probe::journal->push_back(gameObject().name() + ".Update"); }
};

// Wakes or idles the idlers it is given in its Update.
class Waker : public engine::Component {
public:
    std::vector<Idler*> wake, idle;
    void Update() override {
        for (Idler* i : wake) i->SetIdle(false);
        for (Idler* i : idle) i->SetIdle(true);
        wake.clear();
        idle.clear();
    }
};

TEST_F(SceneCacheTest, IdleComponentsRunAgainInTheirPlaceFromTheirWaking) {
    auto* a = scene().Create("A")->AddComponent<Idler>();
    auto* waker = scene().Create("W")->AddComponent<Waker>();
    auto* b = scene().Create("B")->AddComponent<Idler>();
    auto* c = scene().Create("C")->AddComponent<Idler>();
    eng->Frame();  // all started
    for (Idler* i : {a, b, c}) i->SetIdle(true);
    journal.clear();
    eng->Frame();
    EXPECT_TRUE(journal.empty());

    // woken in a pass: what comes after the waker runs in that very pass, what came before next time
    waker->wake = {a, c};
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Update"}));
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Update", "C.Update"}));

    // idled in a pass, and woken between frames (an effect played by a trigger)
    waker->idle = {a, c};
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Update"}));
    b->SetIdle(false);
    a->SetIdle(true);
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Update"}));

    // a move keeps the awake ones in hierarchy order, idle or woken while it waits to be listed
    c->SetIdle(false);
    b->gameObject().transform().SetAsFirstSibling();
    c->gameObject().transform().SetParent(&a->gameObject().transform(), true);
    a->SetIdle(false);
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Update", "A.Update", "C.Update"}));
}

TEST_F(SceneCacheTest, ComponentsMadeByACustomFactoryGetEveryHook) {
    eng->components().Register("Counted", [] { return std::make_unique<Probe>(); });
    auto* go = scene().Create("Go");
    go->AddComponent("Counted");
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Go.Start", "Go.Update"}));
}

TEST_F(SceneCacheTest, AFocusBroadcastInsideAnUpdateDoesNotDisturbTheFrame) {
    class Broadcaster : public engine::Component {
    public:
        void Update() override { engine::Engine::Current().SetFocus(false); }
    };
    scene().Create("A")->AddComponent<Probe>();
    scene().Create("B")->AddComponent<Broadcaster>();
    scene().Create("C")->AddComponent<Probe>();
    journal.clear();
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "A.Update", "A.Unfocus", "C.Unfocus", "C.Start",
                                                 "C.Update"}));
}

}  // namespace

namespace {

// Every change that decides the main camera counts, at once.
TEST_F(SceneCacheTest, TheMainCameraFollowsTagsFlagsAndObjects) {
    auto* a = scene().Create("A");
    auto* camA = a->AddComponent<engine::Camera>();
    auto* b = scene().Create("B");
    auto* camB = b->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(scene()), camA);  // no tag: the first enabled one
    b->SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::FindMain(scene()), camB);
    camB->SetEnabled(false);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camA);
    camB->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camB);
    engine::GameObject::Destroy(b);
    EXPECT_EQ(engine::Camera::FindMain(scene()), nullptr);  // gone at once; A is off
    eng->Frame();
    a->SetActive(true);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camA);
}

// Among several cameras the first in the scene's order wins (an object's own components before its
// children, roots in order), not the first one made.
TEST_F(SceneCacheTest, TheMainCameraIsTheFirstInTheScenesOrder) {
    auto* first = scene().Create("First");
    auto* second = scene().Create("Second");
    auto* camSecond = second->AddComponent<engine::Camera>();
    auto* inner = scene().Create("Inner", first);
    auto* camInner = inner->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(scene()), camInner) << "made later, but under the first root";
    auto* camFirst = first->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(scene()), camFirst) << "a parent's camera before its child's";
    second->SetTag("MainCamera");
    inner->SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::FindMain(scene()), camInner) << "the first tagged one";
    inner->SetActive(false);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camSecond);
    second->RemoveComponent(camSecond);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camFirst) << "a removed camera is gone at once";
    eng->Frame();
    inner->SetActive(true);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camInner);
}

}  // namespace

namespace {

TEST_F(SceneCacheTest, TheMainCameraIsTheFirstInHierarchyOrderNotInCreationOrder) {
    auto* first = scene().Create("First");
    auto* second = scene().Create("Second");
    auto* deep = scene().Create("Deep", scene().Create("Holder", first));
    auto* camSecond = second->AddComponent<engine::Camera>();
    auto* camDeep = deep->AddComponent<engine::Camera>();
    auto* camFirst = first->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::FindMain(scene()), camFirst);  // an object comes before its children
    camFirst->SetEnabled(false);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camDeep);
    first->transform().SetAsLastSibling();
    EXPECT_EQ(engine::Camera::FindMain(scene()), camSecond);
    second->SetTag("MainCamera");
    deep->SetTag("MainCamera");
    deep->transform().SetParent(nullptr);
    deep->transform().SetAsFirstSibling();
    EXPECT_EQ(engine::Camera::FindMain(scene()), camDeep);  // the first tagged one
    // a camera that leaves is no longer listed; one on a never active object is not yet
    engine::GameObject::Destroy(deep);
    eng->Frame();
    EXPECT_EQ(scene().cameras().size(), 2u);
    auto* sleeping = scene().Create("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<engine::Camera>();
    EXPECT_EQ(scene().cameras().size(), 2u);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camSecond);
    second->RemoveComponent(camSecond);
    eng->Frame();
    EXPECT_EQ(scene().cameras().size(), 1u);
    camFirst->SetEnabled(true);
    EXPECT_EQ(engine::Camera::FindMain(scene()), camFirst);
}

// The main camera is remembered between asks. After every kind of change it must be the one a
// walk of the whole scene finds, including a camera that wakes inside another component's hook
// (after the scene's change count moved) and one asked for from that very hook.
engine::Camera* MainByWalk(const engine::Scene& scene) {
    std::vector<engine::Camera*> all;
    for (auto& root : scene.roots())
        if (!root->destroyed()) root->GetComponentsInChildren(all, false);
    engine::Camera* first = nullptr;
    for (auto* cam : all) {
        if (!cam->isActiveAndEnabled()) continue;
        if (cam->gameObject().CompareTag("MainCamera")) return cam;
        if (!first) first = cam;
    }
    return first;
}

// Asks for the main camera as it wakes, then adds a camera to its own object.
class AsksThenAddsACamera : public engine::Component {
public:
    engine::Camera* seen = nullptr;
    void Awake() override {
        seen = engine::Camera::FindMain(gameObject().scene());
        gameObject().AddComponent<engine::Camera>();
    }
};

TEST_F(SceneCacheTest, TheRememberedMainCameraIsTheOneAWalkFinds) {
    auto* holder = scene().Create("Holder");
    auto* back = scene().Create("Back");
    auto* camBack = back->AddComponent<engine::Camera>();
    auto* front = scene().Create("Front", holder);
    auto* camFront = front->AddComponent<engine::Camera>();
    auto* spare = scene().Create("Spare");
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"the holder off", [&] { holder->SetActive(false); }},
        {"the holder on", [&] { holder->SetActive(true); }},
        {"the front camera disabled", [&] { camFront->SetEnabled(false); }},
        {"the front camera enabled", [&] { camFront->SetEnabled(true); }},
        {"the back one tagged", [&] { back->SetTag("MainCamera"); }},
        {"the back one under the inactive spare",
         [&] {
             spare->SetActive(false);
             back->transform().SetParent(&spare->transform());
         }},
        {"the spare on", [&] { spare->SetActive(true); }},
        {"the front one moved first", [&] { holder->transform().SetAsLastSibling(); }},
        {"a camera woken by a hook",
         [&] {
             auto* late = scene().Create("Late");
             late->SetActive(false);
             late->SetTag("MainCamera");
             late->transform().SetAsFirstSibling();
             auto* hook = late->AddComponent<AsksThenAddsACamera>();
             late->SetActive(true);
             EXPECT_EQ(hook->seen, camBack) << "asked before its camera woke";
         }},
        {"the tagged back one destroyed", [&] { engine::GameObject::Destroy(back); }},
        {"the frame ends", [&] { eng->Frame(); }},
        {"every camera removed",
         [&] {
             for (auto* cam : std::vector<engine::Component*>(scene().cameras()))
                 cam->gameObject().RemoveComponent(cam);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(engine::Camera::FindMain(scene()), MainByWalk(scene())) << "after " << step.what;
        EXPECT_EQ(engine::Camera::FindMain(scene()), MainByWalk(scene()))
            << "asked again after " << step.what;
    }
}

// Pools name every object they hand out, mostly with the name it has: that must not make every
// path lookup (animators, cameras) look again, while a real rename must.
TEST_F(SceneCacheTest, OnlyARealRenameMovesTheLookupRevision) {
    auto* go = scene().Create("chicken_3(Clone)");
    auto before = scene().structureRevision();
    go->SetName("chicken_3(Clone)");
    EXPECT_EQ(scene().structureRevision(), before);
    go->SetName("chicken");
    EXPECT_GT(scene().structureRevision(), before);
    EXPECT_EQ(scene().Find("chicken"), go);
}

}  // namespace
