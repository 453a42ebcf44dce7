/*
 * Builds small worlds from JSON and checks how canvases standing in 3D space behave under a
 * perspective camera: layout, hit testing, scripted taps and drawing. The helpers produce objects
 * for a camera, a two-coloured panel and a box, and a fixture mounts them under a root named
 * World. A world point is projected through the main camera into screen canvas units, and that
 * result is compared with what the UI system reports, fed to raycasts, or scaled back to pixels
 * for colour checks. Drawing tests add a headless renderer and a scene layer, so a camera and a
 * panel must be built before a frame is rendered or a point projected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "game/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render3d/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/UiTree.h"

namespace {

using nlohmann::json;

json Camera(glm::vec3 pos, glm::vec3 euler) {
    // nlohmann::json reads a brace list as an object only when every element is a pair that starts
    // with a string, and as an array otherwise. The additional brace level around the component
    // keeps "components" an array even with a single entry.
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {pos.x, pos.y, pos.z}},
            {"rotation", {euler.x, euler.y, euler.z}},
            {"components",
             {{{"type", "Camera"},
               {"fieldOfView", 60},
               {"near", 0.3},
               {"far", 100},
               {"background", "#202020"}}}}};
}

json Half(const char* name, float from, const char* color) {
    // The anchors span half of the parent's width and all of its height, and the zero size adds
    // nothing to that span. In a panel 400 units wide, from = 0.5 gives a rectangle that starts at
    // 200 and is 200 wide. The Image supplies the graphic that raycasts hit, and the Button the
    // listeners that taps reach.
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {from, 0}},
               {"anchorMax", {from + 0.5f, 1}},
               {"size", {0, 0}}},
              {{"type", "Image"}, {"color", color}},
              {{"type", "Button"}}}}};
}

// A 4 x 2 world-unit panel (400 x 200 canvas units at 0.01) of two halves that take taps.
json Panel(const char* name, glm::vec3 pos, glm::vec3 euler = glm::vec3(0.0f)) {
    // Right comes after Left among the children, so it is drawn on top wherever the two overlap.
    // The redraw test depends on this order when it widens Right over Left.
    return {{"name", name},
            {"position", {pos.x, pos.y, pos.z}},
            {"rotation", {euler.x, euler.y, euler.z}},
            {"scale", {0.01, 0.01, 0.01}},
            {"components",
             {{{"type", "RectTransform"}, {"size", {400, 200}}},
              {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
              {{"type", "GraphicRaycaster"}}}},
            {"children", {Half("Left", 0, "#FF0000"), Half("Right", 0.5f, "#0000FF")}}};
}

json Box(const char* name, glm::vec3 pos, glm::vec3 scale, const char* color) {
    return {{"name", name},
            {"position", {pos.x, pos.y, pos.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", color}}}}};
}

// Sets up a 540 x 960 screen and the helpers shared by the hit-test and drawing tests. Build must
// run with a camera in the list before Projected is used, because Projected reads Camera::main().
class WorldCanvasTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The UI system and the input each get the screen size, and Projected and the headless
        // renderer repeat the same 540 x 960 as literals. Change them together, or projected
        // points, taps and pixels no longer refer to the same screen.
        eng->ui().SetScreenSize(540, 960);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
    }
    engine::UiSystem& ui() { return eng->ui(); }
    engine::GameObject* Build(json children) {
        // The root's name is part of the contract: script paths such as "World/Panel/Right" and
        // lookups through scene().Find("World") start from it.
        return BuildUi({{"name", "World"}, {"children", std::move(children)}});
    }
    // Where a world point shows on the screen canvas (units, y down).
    glm::vec2 Projected(glm::vec3 world) {
        // WorldToScreenPoint answers in pixels with y growing upwards, so y is flipped against the
        // height of 960. Dividing by the canvas scale then gives the units that ScreenPointOf
        // returns and Raycast accepts.
        glm::vec3 px = engine::Camera::main()->WorldToScreenPoint(world, {540, 960});
        return glm::vec2(px.x, 960 - px.y) / ui().scale();
    }
    int Clicks(engine::GameObject* button) {
        // The listener shares ownership of its counter, so the count stays valid for as long as
        // either the button or the fixture holds it. The result is an index into counters rather
        // than a count, and it stays correct when later calls make the vector grow.
        auto counter = std::make_shared<int>(0);
        button->GetComponent<engine::Button>()->AddListener([counter] { ++*counter; });
        counters.push_back(counter);
        return static_cast<int>(counters.size() - 1);
    }
    std::vector<std::shared_ptr<int>> counters;
};

// The same layout as a screen canvas, in the panel's own units; only the mapping to the screen
// goes through the camera, for straight and for tilted panels alike.
TEST_F(WorldCanvasTest, PanelsAreLaidOutInTheirOwnUnitsAndProjectedThroughTheCamera) {
    struct Case {
        const char* what;
        glm::vec3 euler;
    };
    const Case cases[] = {{"facing the camera", {0, 0, 0}}, {"turned and tipped", {30, 40, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* root =
            Build({Camera({0, 0, -10}, {0, 0, 0}), Panel("Panel", {0.5f, -0.5f, 0}, c.euler)});
        engine::GameObject* left = root->Find("Panel/Left");
        engine::GameObject* right = root->Find("Panel/Right");
        auto rect = ui().RectOf(*right);
        ASSERT_TRUE(rect);
        // The rectangle is measured from the panel's left edge in canvas units: half of 400 is
        // 200. The same numbers are expected for the tilted case, since rotation must not leak
        // into layout.
        EXPECT_FLOAT_EQ(rect->x, 200);
        EXPECT_FLOAT_EQ(rect->w, 200);
        EXPECT_FLOAT_EQ(rect->h, 200);
        // Right's centre is 1 world unit right of the panel's centre, along the panel's x axis.
        glm::vec3 centre = root->Find("Panel")->transform().TransformPoint({100, 0, 0});
        // The expected point comes from the transform and the camera alone, the actual one from
        // the UI system, so the two paths check each other. At a scale of 0.01 the local offset of
        // 100 is one world unit.
        auto at = ui().ScreenPointOf(*right);
        ASSERT_TRUE(at);
        glm::vec2 want = Projected(centre);
        EXPECT_NEAR(at->x, want.x, 0.05f);
        EXPECT_NEAR(at->y, want.y, 0.05f);
        EXPECT_EQ(ui().Raycast(*at), right);
        EXPECT_EQ(ui().Raycast(*ui().ScreenPointOf(*left)), left);
        // The panel reaches only 1 unit above its centre line, so a point 3 units higher misses it
        // in both orientations.
        EXPECT_EQ(ui().Raycast(Projected(centre + glm::vec3(0, 3, 0))), nullptr) << "above the panel";
        // Each case builds its own main camera, so the old world is destroyed and a frame is run
        // before the next one is built. Otherwise Projected could read a camera left over from the
        // previous case.
        engine::GameObject::Destroy(root);
        Frames(1);
    }
}

// One screen point is cast again after each change, so only the order and visibility of the
// canvases can alter the answer. The panels overlap there: the ray from z = -10 through (-1, 0, 0)
// has drifted to x = -1.4 at z = 4, still on Far's left half, which runs from -2 to 0.
TEST_F(WorldCanvasTest, ScreenCanvasesComeFirstThenPanelsNearToFar) {
    engine::GameObject* root =
        Build({Camera({0, 0, -10}, {0, 0, 0}), Panel("Far", {0, 0, 4}), Panel("Near", {0, 0, 0})});
    json cover = {{"name", "Cover"},
                  {"components",
                   {{{"type", "RectTransform"}, {"stretch", true}},
                    {{"type", "Canvas"}},
                    {{"type", "GraphicRaycaster"}}}},
                  {"children",
                   {{{"name", "Full"},
                     {"components",
                      {{{"type", "RectTransform"}, {"stretch", true}},
                       {{"type", "Image"}, {"color", "#00000040"}}}}}}}};
    engine::GameObject* screen = BuildUi(cover);
    glm::vec2 centreLeft = Projected({-1, 0, 0});
    // Full is mostly transparent and has no Button, yet it takes the hit: neither alpha nor a
    // click handler decides what a raycast returns here.
    EXPECT_EQ(ui().Raycast(centreLeft), screen->Find("Full"));
    screen->SetActive(false);
    EXPECT_EQ(ui().Raycast(centreLeft), root->Find("Near/Left"));
    auto hits = ui().RaycastAll(centreLeft);
    // Each panel contributes one graphic under the point, with the nearer panel's hit first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[1]->graphic->gameObject(), root->Find("Far/Left"));
    // Moved behind the far one, the near panel is met second.
    root->Find("Near")->transform().SetPosition({0, 0, 6});
    // Near now stands 16 units from the camera and Far 14, so distance decides and not the order
    // in which the panels were built.
    EXPECT_EQ(ui().Raycast(centreLeft), root->Find("Far/Left"));
    // A hidden panel takes nothing.
    root->Find("Far")->SetActive(false);
    EXPECT_EQ(ui().Raycast(centreLeft), root->Find("Near/Left"));
    root->Find("Near")->SetActive(false);
    EXPECT_EQ(ui().Raycast(centreLeft), nullptr);
}

// The script's tap reaches a panel's button through the camera, as a finger would; a panel
// behind the camera cannot be tapped.
TEST_F(WorldCanvasTest, TheScriptTapsAButtonOfAPanel) {
    engine::GameObject* root = Build({Camera({0, 0, -10}, {0, 0, 0}), Panel("Panel", {0, 1, 0}, {20, -30, 0}),
                                      Panel("Behind", {0, 0, -12})});
    int right = Clicks(root->Find("Panel/Right"));
    int left = Clicks(root->Find("Panel/Left"));
    ScriptRunner runner(*eng, nullptr);
    std::istringstream script(
        "{\"cmd\":\"tap\",\"path\":\"World/Panel/Right\"}\n"
        "{\"cmd\":\"tap\",\"path\":\"World/Behind/Left\"}\n");
    std::ostringstream out;
    // The first command succeeds and the second is refused, because Behind stands at z = -12 while
    // the camera looks forward from z = -10. Run answers 1 for this mix, and the refusal leaves
    // the first tap's click in place.
    EXPECT_EQ(runner.Run(script, out), 1);
    EXPECT_EQ(*counters[static_cast<std::size_t>(right)], 1);
    EXPECT_EQ(*counters[static_cast<std::size_t>(left)], 0);
    EXPECT_NE(out.str().find("{\"line\":1,\"ok\":true}"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("not in front of the camera"), std::string::npos) << out.str();
    // A finger cannot reach a panel beside the screen.
    root->Find("Panel")->transform().SetPosition({9, 0, 0});
    std::istringstream beside("{\"cmd\":\"tap\",\"path\":\"World/Panel/Right\"}\n");
    // The same output stream is reused, so it still holds the earlier replies. The search for "off
    // the screen" works because that message is not expected from the first run, and the click
    // count staying at 1 shows that nothing was pressed.
    EXPECT_EQ(runner.Run(beside, out), 1);
    EXPECT_NE(out.str().find("off the screen"), std::string::npos) << out.str();
    EXPECT_EQ(*counters[static_cast<std::size_t>(right)], 1);
}

// Adds real pixels to the fixture. The scene layer holds on to both the engine and the renderer,
// which fixes the order of creation and teardown.
class WorldCanvasDrawTest : public WorldCanvasTest {
protected:
    void SetUp() override {
        WorldCanvasTest::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which copes because resetting an empty unique_ptr does nothing.
        ASSERT_NE(renderer, nullptr);
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
    }
    void TearDown() override {
        // Release runs in reverse order of creation: the layer was built on the renderer and the
        // engine, so it goes first, and the base class tears down the engine last.
        layer.reset();
        renderer.reset();
        WorldCanvasTest::TearDown();
    }
    SDL_Color At(glm::vec3 world) {
        // Multiplying by the scale undoes the division in Projected and gives pixels again, which
        // are then truncated to whole numbers. The colour returned is whatever was drawn last at
        // that pixel, so the world point itself may be hidden behind something nearer.
        glm::vec2 p = Projected(world) * ui().scale();
        return PixelAt(*renderer, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

// Allows a difference of 8 per channel for blending and rounding. Alpha is not compared.
void ExpectColour(SDL_Color got, int r, int g, int b, const char* what) {
    EXPECT_NEAR(got.r, r, 8) << what;
    EXPECT_NEAR(got.g, g, 8) << what;
    EXPECT_NEAR(got.b, b, 8) << what;
}

// A panel is one piece of the scene's painter's order: a box in front covers it, it covers a box
// behind, and the screen's canvases still draw over all of it.
TEST_F(WorldCanvasDrawTest, APanelTakesItsPlaceAmongTheMeshes) {
    Build({Camera({0, 0, -10}, {0, 0, 0}), Panel("Panel", {0, 0, 0}),
           Box("Front", {-1.5f, 0, -1}, {1, 1, 0.2f}, "#00FF00"),
           Box("Back", {1.5f, 1, 1}, {1, 1, 0.2f}, "#FFFF00")});
    renderer->RenderFrame(ui());
    EXPECT_EQ(layer->sceneRenderer().stats().panels, 1u);
    // (-1.5, 0) lies on the left half, behind the front box; the box is nearer, so it is drawn.
    ExpectColour(At({-1.5f, 0, -1.1f}), 0, 255, 0, "front box over the panel");
    ExpectColour(At({-0.5f, 0.5f, 0}), 255, 0, 0, "left half");
    // Seen through this point, the ray meets the back box's front face (z = 0.9) at about (1.64,
    // 0.82), inside the box. Blue therefore proves that the panel covers it.
    ExpectColour(At({1.5f, 0.75f, 0}), 0, 0, 255, "right half over the back box");
    // The ray to this point crosses the panel's plane at y = 1.4 / 1.09, about 1.28, which is
    // above the panel's top edge at 1, so the box shows.
    ExpectColour(At({1.5f, 1.4f, 0.9f}), 255, 255, 0, "back box above the panel");
    // Hidden, the panel leaves the back box whole.
    eng->scene().Find("World")->Find("Panel")->SetActive(false);
    renderer->RenderFrame(ui());
    // This statistic describes the latest frame and falls back to 0, unlike panelsPainted(), which
    // keeps adding up.
    EXPECT_EQ(layer->sceneRenderer().stats().panels, 0u);
    ExpectColour(At({1.5f, 0.75f, 0.9f}), 255, 255, 0, "back box without the panel");
}

// A panel's picture is kept while nothing it shows changes, and made again on the frame anything
// does: a tint, an element turned off or on, a rectangle, a text, a group's alpha, the sprite, the
// size on screen. A steady frame paints nothing.
TEST_F(WorldCanvasDrawTest, APanelIsRedrawnExactlyWhenWhatItShowsChanges) {
    Build({Camera({0, 0, -10}, {0, 0, 0}), Panel("Panel", {0, 0, 0})});
    engine::GameObject* panel = eng->scene().Find("World")->Find("Panel");
    engine::GameObject* left = panel->Find("Left");
    auto* label = eng->scene().Create("Label", panel)->AddComponent<engine::Text>();
    label->SetText("12");
    auto* group = panel->Find("Right")->AddComponent<engine::CanvasGroup>();
    auto frame = [&] {
        // The engine frame runs first so that a change made just before is taken in by the time
        // the renderer draws.
        eng->Frame();
        renderer->RenderFrame(ui());
    };
    frame();
    frame();
    ASSERT_EQ(layer->panelsPainted(), 1u) << "a steady panel is painted once";
    ExpectColour(At({-1, 0, 0}), 255, 0, 0, "left half");

    struct Change {
        const char* what;
        std::function<void()> apply;
        glm::ivec3 left;  // the colour then seen on the left half
    };
    // The changes build on each other, so their order matters. Once "rectangle" has stretched
    // Right over the whole panel, blue covers the left half, and it stays so except while the
    // group's alpha is 0 and the green Left shows through.
    const std::vector<Change> changes = {
        {"tint",
         [&] {
             left->GetComponent<engine::Image>()->color = {0, 1, 0, 1};
         },
         {0, 255, 0}},
        {"turned off", [&] { left->SetActive(false); }, {0x20, 0x20, 0x20}},
        {"turned on", [&] { left->SetActive(true); }, {0, 255, 0}},
        {"rectangle",
         [&] { panel->Find("Right")->GetComponent<engine::RectTransform>()->anchorMin.x = 0; },
         {0, 0, 255}},
        {"text", [&] { label->SetText("13"); }, {0, 0, 255}},
        {"group alpha", [&] { group->alpha = 0.0f; }, {0, 255, 0}},
        {"sprite",
         [&] {
             // Restoring the alpha and setting the sprite happen before one frame, so together
             // they must cost a single repaint. Left is covered again by then, and the repaint is
             // still expected.
             group->alpha = 1.0f;
             left->GetComponent<engine::Image>()->SetSprite("UI", "panel");
         },
         {0, 0, 255}},
        {"size on screen", [&] { panel->transform().SetLocalScale(glm::vec3(0.02f)); }, {0, 0, 255}},
    };
    std::uint64_t painted = layer->panelsPainted();
    for (const Change& c : changes) {
        c.apply();
        frame();
        EXPECT_EQ(layer->panelsPainted(), painted + 1) << c.what;
        // With the panel at its first scale this point is 50 units left of the centre. After the
        // last change doubles the scale it is only 25 units left, still on the panel.
        ExpectColour(At({-0.5f, 0.3f, 0}), c.left.x, c.left.y, c.left.z, c.what);
        frame();
        EXPECT_EQ(layer->panelsPainted(), painted + 1) << c.what << ", then steady";
        painted = layer->panelsPainted();
    }
}

// What a player sees: a floor-style panel with texts and a price button standing in the test
// scene, tilted towards the camera.
TEST_F(WorldCanvasDrawTest, ATiltedPanelInTheTestSceneMatchesItsReference) {
    engine::GameObject* scene = eng->templates().Instantiate("Prefab/Test3D/TestScene");
    ASSERT_NE(scene, nullptr);
    // The lambda is called on the spot, so text holds the finished JSON of the label and not a
    // function.
    json text = [](const char* name, const char* value, int size, glm::vec2 pos, glm::vec2 box) {
        return json{{"name", name},
                    {"components",
                     {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, pos, box),
                      {{"type", "Text"},
                       {"text", value},
                       {"fontSize", size},
                       {"bold", true},
                       {"alignment", "MiddleCenter"}}}}};
    }("Level", "Lv12", 48, {-120, -40}, {200, 70});
    // At a scale of 0.008 the 460 x 200 units make a panel of 3.68 x 1.6 world units.
    json panel = {{"name", "productLineUI"},
                  {"position", {4.2, 2.2, -0.2}},
                  {"rotation", {50, -8, 0}},
                  {"scale", {0.008, 0.008, 0.008}},
                  {"components",
                   {{{"type", "RectTransform"}, {"size", {460, 200}}},
                    {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                    {{"type", "GraphicRaycaster"}},
                    {{"type", "Image"}, {"color", "#1B3A5CD0"}}}},
                  {"children",
                   {text,
                    {{"name", "btnUpgrade"},
                     {"components",
                      {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20}, {220, 110}),
                       {{"type", "Image"}, {"color", "#58C3FF"}},
                       {{"type", "Button"}}}},
                     {"children",
                      {{{"name", "Text"},
                        {"components",
                         {{{"type", "RectTransform"}, {"stretch", true}},
                          {{"type", "Text"},
                           {"text", "1.5K"},
                           {"fontSize", 56},
                           {"bold", true},
                           {"alignment", "MiddleCenter"}}}}}}}}}}};
    BuildUi(panel, scene);
    eng->RunFor(0.2);
    renderer->RenderFrame(ui());
    // Checked before the picture, so a panel that was not drawn at all is told apart from one that
    // merely looks different.
    EXPECT_EQ(layer->sceneRenderer().stats().panels, 1u);
    ExpectScreenMatches(*renderer, "WorldCanvasPanel");
}

}  // namespace
