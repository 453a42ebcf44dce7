/*
 * Runs scene objects, transforms and JSON templates against a started engine. The fixture
 * registers Probe and points its journal at a vector owned by the test, so component hooks leave
 * lines such as "A.Awake" there in call order. Tests change objects, step the engine with Frame()
 * where a hook waits for one, and compare the whole journal, which catches surplus hooks as well
 * as missing ones. Clearing the journal between phases limits a comparison to the steps since.
 * Refused input is checked through the engine log.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/Engine.h"
#include "support/GameFixture.h"
#include "support/Probe.h"

namespace {

class SceneTest : public GameFixture {
protected:
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
        eng->components().Register<Probe>();
        // The pointer is shared by all probes, so it has to be set before a test makes its first
        // one.
        Probe::journal = &journal;
    }
    void TearDown() override {
        // The base teardown runs while the journal is still attached, so hooks fired during
        // shutdown have somewhere to write. The pointer is cleared afterwards because the vector
        // goes away with the fixture.
        GameFixture::TearDown();
        Probe::journal = nullptr;
    }
    engine::Scene& scene() { return eng->scene(); }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, LifecycleHooksComeInOrder) {
    auto* go = scene().Create("A");
    auto* p = go->AddComponent<Probe>();
    // Both hooks have run by the time AddComponent returns; no frame is needed.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    journal.clear();
    eng->Frame();
    eng->Frame();
    // Start waits for the first frame and runs once, ahead of the first Update: two frames give
    // one Start and two Updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "A.Update", "A.Update"}));
    journal.clear();
    go->SetActive(false);
    eng->Frame();
    go->SetActive(true);
    // The frame spent inactive adds no Update, and switching back on repeats OnEnable but not
    // Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
    journal.clear();
    // Disabling just the component gives the same OnDisable as deactivating its object, and it
    // also stops Update.
    p->SetEnabled(false);
    eng->Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable"}));
}

TEST_F(SceneTest, ObjectsMadeInactiveWakeOnFirstActivation) {
    auto* parent = scene().Create("P");
    parent->SetActive(false);
    auto* child = scene().Create("C", parent);
    // Under an inactive parent even Awake is held back, so the component exists here without
    // having run any hook.
    child->AddComponent<Probe>();
    eng->Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays true; activeInHierarchy also depends on the
    // parents.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* root = scene().Create("Root");
    auto* child = scene().Create("Child", root);
    child->AddComponent<Probe>();
    eng->Frame();
    journal.clear();
    engine::GameObject::Destroy(root);
    EXPECT_EQ(scene().Find("Root/Child"), nullptr);  // gone from lookups at once
    EXPECT_TRUE(journal.empty());                    // but no hooks yet, and no Update either
    eng->Frame();
    // The destroyed root takes its child along. OnDisable comes before OnDestroy, and the frame
    // that removes them gives the child no last Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_TRUE(scene().roots().empty());
}

// A scene that leaves its objects to the process's end still says goodbye to every component.
TEST_F(SceneTest, ObjectsLeftToTheExitStillGetTheirDestroyHooks) {
    auto* root = scene().Create("Root");
    scene().Create("Child", root)->AddComponent<Probe>();
    scene().Create("Other")->AddComponent<Probe>();
    eng->Frame();
    journal.clear();
    std::vector<std::unique_ptr<engine::GameObject>> left;
    // The vector takes ownership of the root objects, so they outlive the engine and can still be
    // read after Stop().
    scene().LeaveObjectsTo(left);
    Stop();
    EXPECT_EQ(journal, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy", "Other.OnDisable",
                                                 "Other.OnDestroy"}));
    // Three objects were made but only the two roots are handed over; Child is still held by Root.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->name(), "Root");
    EXPECT_EQ(left[0]->children().size(), 1u);
}

TEST_F(SceneTest, ChildPathsAndSiblingOrder) {
    auto* root = scene().Create("Root");
    auto* bg = scene().Create("BG", root);
    auto* btn = scene().Create("btnClose", bg);
    auto* other = scene().Create("Other", root);
    EXPECT_EQ(root->Find("BG/btnClose"), btn);
    // A scene path starts with the root's name, while a path given to an object starts at its
    // children.
    EXPECT_EQ(scene().Find("Root/BG/btnClose"), btn);
    EXPECT_EQ(root->Find("BG/missing"), nullptr);
    EXPECT_EQ(root->Find(""), root);
    other->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &other->transform());
    // Other moved from place 1 to 0, which pushed BG from 0 to 1.
    EXPECT_EQ(bg->transform().GetSiblingIndex(), 1);
}

TEST_F(SceneTest, WorldPositionAndReparenting) {
    auto* a = scene().Create("A");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 90, 0});
    auto* b = scene().Create("B", a);
    b->transform().SetLocalPosition({0, 0, 1});
    // A turn of 90 degrees about y takes the child's (0, 0, 1) to (1, 0, 0); adding the parent's
    // 10 on x gives (11, 0, 0).
    glm::vec3 w = b->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // With true the world placement is kept, so the local values of the new root become its former
    // world ones: x 11 and a yaw of 90.
    b->transform().SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().localPosition().x, 11, 1e-5);
    EXPECT_NEAR(b->transform().localEulerAngles().y, 90, 1e-3);
    // a cycle is refused
    a->transform().SetParent(&b->transform());
    b->transform().SetParent(&a->transform());
    // By now A hangs below B, so putting B under A would close a loop. The call leaves B a root.
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(SceneTest, TemplatesInstantiateWithCloneNamesAndWakeOnlyActiveParts) {
    auto* go = eng->templates().Instantiate("Prefab/Test/Crate");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Crate(Clone)");
    EXPECT_EQ(go->tag(), "Box");
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_NE(go->Find("Lid"), nullptr);
    EXPECT_FALSE(go->Find("Hidden")->activeSelf());
    // Awake and OnEnable run before Instantiate returns, the parent's ahead of the child's.
    // Comparing the full list also shows that Hidden added nothing.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable"}));
    EXPECT_EQ(eng->templates().Instantiate("Prefab/Test/Missing"), nullptr);
}

TEST_F(SceneTest, NestedTemplatesTakeOverrides) {
    auto* go = eng->templates().Instantiate("Prefab/Test/Stack");
    ASSERT_NE(go, nullptr);
    auto* top = go->Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->transform().localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(go->Find("Top/Lid")->GetComponent<Probe>()->label, "top-lid");
    // Top and Bottom are compared side by side to show that an override changes only the part it
    // names, not the other part.
    EXPECT_EQ(go->Find("Bottom/Lid")->GetComponent<Probe>()->label, "lid");
    EXPECT_TRUE(go->Find("Top/Hidden")->activeSelf());
    EXPECT_FALSE(go->Find("Bottom/Hidden")->activeSelf());
}

TEST_F(SceneTest, OverrideChildrenAreAddedBelowTheirObject) {
    // A cover inside a nested part, itself a nested template: added after the part's own children.
    auto tree = nlohmann::json::parse(R"({"name": "Holder", "children": [
        {"template": "Prefab/Test/Crate", "name": "Box",
         "overrides": {"Lid": {"children": [{"name": "Cover"}, {"template": "Prefab/Test/Crate", "name": "Inner"}]}}}]})");
    auto resolved = eng->templates().Resolve(tree);
    auto* go = eng->templates().Instantiate(resolved, "Holder", nullptr);
    ASSERT_NE(go, nullptr);
    engine::GameObject* lid = go->Find("Box/Lid");
    ASSERT_NE(lid, nullptr);
    // The checks count from the back because Lid may have children of its own before the two added
    // ones.
    ASSERT_GE(lid->children().size(), 2u);
    EXPECT_EQ(lid->children()[lid->children().size() - 2]->name(), "Cover");
    EXPECT_EQ(lid->children().back()->name(), "Inner");
    EXPECT_NE(go->Find("Box/Lid/Inner/Lid"), nullptr);  // the nested reference was expanded
    EXPECT_FALSE(log.Contains("Template override for missing"));
}

// Without references a tree resolves to itself at every depth; an entry of a list of children
// that is no object becomes an empty one, and children that are no list stay as they are.
TEST_F(SceneTest, PlainTreesResolveToThemselves) {
    auto tree = nlohmann::json::parse(R"({"name": "A", "tag": "t", "position": [1, 2, 3], "children": [
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}],
                                    "children": [{"name": "D", "children": []}]}]},
        {"name": "E", "children": {"name": "not a list"}}]})");
    EXPECT_EQ(eng->templates().Resolve(tree), tree);
    auto odd = nlohmann::json::parse(R"({"name": "F", "children": [3, {"name": "G", "children": ["x"]}]})");
    // Both the 3 and the nested "x" turn into {}, so G keeps its place as the second child.
    EXPECT_EQ(eng->templates().Resolve(odd),
              nlohmann::json::parse(R"({"name": "F", "children": [{}, {"name": "G", "children": [{}]}]})"));
}

TEST_F(SceneTest, TemplateCyclesEndInAnError) {
    auto* go = eng->templates().Instantiate("Prefab/Test/Loop");
    // The endless reference is cut off at a depth limit and logged, and the caller still gets an
    // object.
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains("Template references too deep"));
}

// Members of the wrong type are refused with an error and the rest of the tree is still built.
TEST_F(SceneTest, TemplateMembersOfTheWrongTypeAreRefused) {
    auto tree = nlohmann::json::parse(R"({"name":"Odd","children":[
        {"name":7,"children":[{"name":"Deep"}]},
        {"template":"Prefab/Test/Crate","name":"C","components":5,"children":{"name":"x"},
         "overrides":{"Lid":{"Probe":{"label":"new"}},"Hidden":{"name":false}}}]})");
    auto* go = eng->templates().Instantiate(eng->templates().Resolve(tree), "Odd(Clone)", nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->Find("GameObject/Deep"), nullptr);  // a name that is no text: the default name
    // The wrong members beside it do not stop a valid override in the same entry from being
    // applied.
    EXPECT_EQ(go->Find("C/Lid")->GetComponent<Probe>()->label, "new");
    EXPECT_TRUE(log.Contains("Template object name is not a text"));
    EXPECT_TRUE(log.Contains("Template components of Prefab/Test/Crate is not a list"));
    EXPECT_TRUE(log.Contains("Template children of Prefab/Test/Crate is not a list"));
}

TEST_F(SceneTest, FocusAndQuitReachActiveComponents) {
    scene().Create("A")->AddComponent<Probe>();
    auto* off = scene().Create("Off");
    off->AddComponent<Probe>();
    off->SetActive(false);
    // Off woke up before it was deactivated, so those entries are dropped before the real check.
    journal.clear();
    eng->SetFocus(false);
    eng->Quit();
    // The second call must add nothing: the journal below holds a single Quit.
    eng->Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Unfocus", "A.Quit"}));
}

TEST_F(SceneTest, SceneChangeKeepsSurvivors) {
    auto* keep = scene().Create("Keep");
    keep->DontDestroyOnLoad();
    scene().Create("Drop");
    scene().ChangeScene();
    // Checked without a frame in between: Drop has left the roots as soon as ChangeScene returns.
    ASSERT_EQ(scene().roots().size(), 1u);
    EXPECT_EQ(scene().roots()[0]->name(), "Keep");
}

TEST_F(SceneTest, RegistryMakesComponentsByName) {
    auto* go = scene().Create("A");
    EXPECT_NE(go->AddComponent("Probe"), nullptr);
    // An unknown name gives null and a log entry, so callers that add by name have to check the
    // result.
    EXPECT_EQ(go->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(log.Contains("Unknown component type NoSuchType"));
}

// The local matrix is built directly; it must be the translate * rotate * scale product bit for
// bit (zeros of either sign included), or trigger results could drift.
TEST_F(SceneTest, LocalMatrixIsTheThreeStepProductBitForBit) {
    struct Case {
        glm::vec3 position;
        // Braced values are in the order w, x, y, z, so {1, 0, 0, 0} means no rotation.
        glm::quat rotation;
        glm::vec3 scale;
    };
    const float n0 = -0.0f;
    // The cases mix negative zeros, mirrored and zero scales, very large and very small positions,
    // and a quaternion that is not of unit length.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
        {{n0, n0, n0}, {1, n0, n0, n0}, {1, 1, 1}},
        {{-3, n0, 2.5f}, {n0, 0, -1, 0}, {-1, 2, n0}},
        {{1e-30f, -1e30f, 7}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, -2, 3))), {0.3f, -4, 1e-3f}},
        {{-1, -1, -1}, glm::angleAxis(3.14159265f, glm::vec3(0, 1, 0)), {-1, -1, -1}},
        {{2, -5, n0}, {0.5f, -0.5f, 0.5f, n0}, {3, 3, 3}},
        // a column (-0, -0.7, -0.7): its zero's sign is the position's x sign
        {{1, 1, 1}, {0.38268343f, -0.92387953f, 0, 0}, {1, 1, 1}},
    };
    auto* go = scene().Create("M");
    auto expectProduct = [&](const char* what) {
        const engine::Transform& t = go->transform();
        glm::mat4 want = glm::translate(glm::mat4(1.0f), t.localPosition());
        want *= glm::mat4_cast(t.localRotation());
        want = glm::scale(want, t.localScale());
        glm::mat4 got = t.localMatrix();
        // Bytes are compared because == treats 0 and -0 as equal and would miss a wrong sign.
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0)
            << what << " " << t.localPosition().x << " " << t.localRotation().w;
        // M has no parent, so its world matrix must have the same bits as the local one.
        glm::mat4 world = t.localToWorldMatrix();
        EXPECT_EQ(std::memcmp(&want, &world, sizeof want), 0) << what;
    };
    // moves alone reuse the rotation and scale columns: through every sign of every coordinate
    const std::vector<glm::vec3> moves = {{4, 5, 6},    {-4, 5, 6}, {n0, 5, -6},
                                          {-1, -2, -3}, {0, n0, 0}, {7, 8, 9}};
    for (const Case& c : cases) {
        go->transform().SetLocalPosition(c.position);
        go->transform().SetLocalRotation(c.rotation);
        go->transform().SetLocalScale(c.scale);
        expectProduct("set");
        for (const glm::vec3& p : moves) {
            go->transform().SetLocalPosition(p);
            expectProduct("moved");
        }
        // a move to a value that is not finite, and back
        go->transform().SetLocalPosition({std::numeric_limits<float>::infinity(), 1, 1});
        (void)go->transform().localMatrix();
        // The matrix was read while x was infinite, and infinity times zero is NaN. Only the
        // position is set again here, so anything kept from that read would show up in the
        // comparison.
        go->transform().SetLocalPosition(c.position);
        expectProduct("back from infinity");
    }
}

}  // namespace
