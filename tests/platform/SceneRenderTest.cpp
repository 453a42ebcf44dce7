/*
 * Runs scenes through the engine and checks what the software sees at the far end: pixels in an
 * offscreen target, counts of drawn triangles, text draws and event counters. The first two tests
 * load the same prefab, one to compare its picture with a stored PNG and the other to follow
 * animation events and trigger contacts through small counting components. The last two build tiny
 * scenes by hand, so their expected results can be worked out from the camera and the objects. In
 * each picture test the input's screen size, the target and the Draw call must agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/MeshRenderer.h"
#include "platform/render3d/OffscreenTarget.h"
#include "platform/render3d/SceneRenderer.h"
#include "platform/render3d/Text3D.h"
#include "support/GameFixture.h"

namespace {

// Stands in for the game's receiver of the worker's strike events.
class StrikeCount : public engine::Component {
public:
    // Reached by name through the method registry, so the strike test has to register both before
    // any strike plays.
    void StartAttack() { ++starts; }
    void StopAttack() { ++stops; }
    int starts = 0, stops = 0;
};

// Counts victims touched by a hand.
class HandHits : public engine::Component {
public:
    // Contacts with objects that lack the tag are ignored, so touching scenery does not count as a
    // hit.
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().CompareTag("Victim")) ++hits;
    }
    int hits = 0;
};

// Renders the shipped test scene headless and compares it with the reference picture. With
// FT_UPDATE_REFERENCE=1 the reference is written instead.
class SceneRenderTest : public GameFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // The scene runs for a set time before the single Draw, because the picture depends on how far
    // its animations have come; another duration may need a new reference.
    void Render(const char* templ, double seconds, engine::OffscreenTarget& target) {
        eng->input().screenWidth = kWidth;
        eng->input().screenHeight = kHeight;
        ASSERT_NE(eng->templates().Instantiate(templ), nullptr);
        eng->RunFor(seconds);
        engine::SceneRenderer renderer;
        renderer.Draw(eng->scene(), target.renderer(), kWidth, kHeight);
        // Counted in triangles. A nearly empty scene fails here even if its picture were to agree
        // with the reference.
        EXPECT_GT(renderer.stats().drawn, 500u);
    }
};

TEST_F(SceneRenderTest, TestSceneMatchesReference) {
    engine::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok()) << target.error();
    Render("Prefab/Test3D/TestScene", 1.5, target);
    std::filesystem::path out = std::filesystem::temp_directory_path() / "farmtower_TestScene.png";
    // Saved before the comparison, so the picture is there to look at when the test fails.
    ASSERT_TRUE(target.SavePng(out));
    std::filesystem::path ref = FT_TESTS_DIR "/data/reference/TestScene.png";
    if (const char* update = std::getenv("FT_UPDATE_REFERENCE"); update && std::string(update) == "1") {
        std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
        // Skipping also leaves the test, so a fresh reference is not compared with its own copy.
        GTEST_SKIP() << "reference written: " << ref;
    }
    auto diff = target.CompareWithPng(ref, 6);
    ASSERT_TRUE(diff.loaded) << "no reference at " << ref << " (FT_UPDATE_REFERENCE=1 writes it)";
    // a handful of edge pixels may land differently between compilers
    EXPECT_LT(diff.differing, kWidth * kHeight / 500)
        << "largest channel difference " << diff.largest << ", picture at " << out;
}

}  // namespace

TEST_F(SceneRenderTest, WorkersStrikeThroughTheirClipsAndHandsMeetVictims) {
    eng->components().methods().Register("StartAttack", &StrikeCount::StartAttack);
    eng->components().methods().Register("StopAttack", &StrikeCount::StopAttack);
    engine::GameObject* root = eng->templates().Instantiate("Prefab/Test3D/TestScene");
    ASSERT_NE(root, nullptr);
    std::vector<StrikeCount*> strikes;
    std::vector<HandHits*> hands;
    for (int i = 1; i <= 4; ++i) {
        std::string floor = "Floors/Floor" + std::to_string(i);
        // The counter sits on the same object as the Animator fetched below, while the hit counter
        // goes on the hand that does the touching.
        strikes.push_back(root->Find(floor + "/Monster/Monster")->AddComponent<StrikeCount>());
        hands.push_back(root->Find(floor + "/Monster/Monster/ArmR/Hand")->AddComponent<HandHits>());
    }
    // Workers rest until told to strike; each attack trigger plays one strike with its two events.
    eng->RunFor(2.0);
    // A zero count here means that the totals checked later come from the triggers alone.
    for (auto* s : strikes) EXPECT_EQ(s->starts, 0);
    std::vector<engine::Animator*> animators;
    for (int i = 1; i <= 4; ++i)
        animators.push_back(root->Find("Floors/Floor" + std::to_string(i) + "/Monster/Monster")
                                ->GetComponent<engine::Animator>());
    // Four rounds with one trigger each should give every worker exactly 4 starts and 4 stops. The
    // 1.5 seconds must be long enough for a strike to reach its stop event before the next
    // trigger.
    for (int round = 0; round < 4; ++round) {
        for (auto* a : animators) a->SetTrigger("attack1");
        eng->RunFor(1.5);
    }
    int hits = 0;
    for (auto* s : strikes) {
        EXPECT_EQ(s->starts, 4);
        EXPECT_EQ(s->stops, 4);
    }
    // Hits are summed over all hands, as one meeting anywhere is enough; a single worker may miss.
    for (auto* h : hands) hits += h->hits;
    EXPECT_GT(hits, 0);
    // An event that found no method, or a component name the scene could not resolve, would show
    // only in the log.
    EXPECT_FALSE(log.Contains("no receiver"));
    EXPECT_FALSE(log.Contains("Unknown component"));
}

namespace {

// A mirrored box (negative scale) still shows its outside: same picture as the plain one.
TEST_F(SceneRenderTest, MirroredMeshesKeepTheirOutsideFaces) {
    eng->input().screenWidth = 64;
    eng->input().screenHeight = 64;
    engine::GameObject* cam = eng->scene().Create("Cam");
    cam->transform().SetPosition({0.6f, 1.5f, -3});
    cam->transform().SetEulerAngles({25, -10, 0});
    cam->AddComponent<engine::Camera>()->SetFieldOfView(40);
    engine::GameObject* box = eng->scene().Create("Box");
    box->AddComponent<engine::MeshRenderer>()->SetColor({0.8f, 0.2f, 0.2f, 1});
    engine::OffscreenTarget plain(64, 64), mirrored(64, 64);
    engine::SceneRenderer renderer;
    renderer.Draw(eng->scene(), plain.renderer(), 64, 64);
    // Copied now because the next Draw replaces the stats.
    std::size_t drawn = renderer.stats().drawn;
    // Negating one axis reverses the winding of the triangles but leaves the symmetrical box in
    // the same place. If culling ignored that, the three far faces would be drawn instead, which
    // is also 6 triangles, so only the pixel comparison below can tell the two apart.
    box->transform().SetLocalScale({-1, 1, 1});
    renderer.Draw(eng->scene(), mirrored.renderer(), 64, 64);
    EXPECT_EQ(renderer.stats().drawn, drawn);
    EXPECT_EQ(drawn, 6u);  // three faces of the box, two triangles each
    int same = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) same += plain.Pixel(x, y) == mirrored.Pixel(x, y);
    // At least 4057 of the 4096 pixels must be equal, which leaves room for 39 to differ along the
    // edges.
    EXPECT_GT(same, 64 * 64 - 40);
}

}  // namespace

namespace {

// Texts go to the drawer with a mapping that lands where the camera projects them.
TEST_F(SceneRenderTest, TextsReachTheDrawerWhereTheCameraSeesThem) {
    eng->input().screenWidth = 200;
    eng->input().screenHeight = 400;
    engine::GameObject* cam = eng->scene().Create("Cam");
    cam->transform().SetPosition({0, 5, -6});
    cam->transform().SetEulerAngles({40, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    engine::GameObject* pop = eng->scene().Create("Pop");
    pop->transform().SetPosition({1, 1, 0});
    pop->AddComponent<engine::Text3D>()->SetText("+12");
    engine::GameObject* hidden = eng->scene().Create("Behind");
    // The offset from the camera is -14 along z, about -10.7 along its view direction after the 40
    // degree pitch, so this text lies behind the camera and must not reach the drawer.
    hidden->transform().SetPosition({0, 5, -20});
    hidden->AddComponent<engine::Text3D>()->SetText("unseen");
    std::vector<std::string> texts;
    glm::vec2 at(0.0f);
    engine::SceneRenderer renderer;
    // The drawer only records. It keeps the text and the screen point of the text's local origin,
    // which should be where the object stands.
    renderer.SetTextDrawer([&](SDL_Renderer*, const engine::Text3DDraw& d) {
        texts.push_back(d.text->text());
        at = d.ToScreen({0, 0});
    });
    engine::OffscreenTarget target(200, 400);
    renderer.Draw(eng->scene(), target.renderer(), 200, 400);
    // Fatal, since the position below means something only if exactly the one visible text was
    // drawn.
    ASSERT_EQ(texts, std::vector<std::string>{"+12"});
    glm::vec3 expect = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(at.x, expect.x, 1e-3f);
    EXPECT_NEAR(at.y, 400 - expect.y, 1e-3f);  // SDL counts rows from the top
}

}  // namespace
