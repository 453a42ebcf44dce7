#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "support/UiTree.h"

namespace {

using engine::UiRect;
using nlohmann::json;

void ExpectRect(const std::optional<UiRect>& got, UiRect want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->x, want.x, 0.01f);
    EXPECT_NEAR(got->y, want.y, 0.01f);
    EXPECT_NEAR(got->w, want.w, 0.01f);
    EXPECT_NEAR(got->h, want.h, 0.01f);
}

class UiLayoutTest : public GameFixture {
protected:
    engine::UiSystem& ui() { return eng->ui(); }
    // A canvas holding one element of the given rect transform.
    engine::GameObject* Element(json rect, json more = json::array()) {
        json comps = json::array({rect});
        for (auto& c : more) comps.push_back(c);
        json tree = {{"name", "Canvas"},
                     {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Canvas"}}}},
                     {"children", {{{"name", "E"}, {"components", comps}}}}};
        return BuildUi(tree)->Find("E");
    }
};

TEST_F(UiLayoutTest, AnchorsPivotPositionAndSizePlaceAnElementOnTheReferenceCanvas) {
    struct Case {
        const char* what;
        json rect;
        UiRect want;
    };
    const Case cases[] = {
        {"centred", Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}), {440, 910, 200, 100}},
        {"top left, pivot top left", Rect({0, 0}, {0, 0}, {10, 20}, {100, 50}), {10, 20, 100, 50}},
        {"bottom right, pivot bottom right", Rect({1, 1}, {1, 1}, {-10, -20}, {100, 50}), {970, 1850, 100, 50}},
        {"centre anchor, pivot top left", Rect({0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}), {540, 960, 100, 50}},
        {"stretched with a margin",
         {{"type", "RectTransform"}, {"stretch", true}, {"size", {-40, -40}}},
         {20, 20, 1040, 1880}},
        {"stretched across, top edge at the middle",
         {{"type", "RectTransform"}, {"anchorMin", {0, 0.5}}, {"anchorMax", {1, 0.5}}, {"pivot", {0.5, 0}},
          {"size", {0, 300}}},
         {0, 960, 1080, 300}},
        {"stretched down the right quarter",
         {{"type", "RectTransform"}, {"anchorMin", {0.75, 0}}, {"anchorMax", {1, 1}}, {"pos", {-10, 0}},
          {"size", {0, 0}}},
         {800, 0, 270, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* e = Element(c.rect);
        ExpectRect(ui().RectOf(*e), c.want);
        engine::GameObject::Destroy(e->parent());
        Frames(1);
    }
}

TEST_F(UiLayoutTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    json tree = {{"name", "Canvas"},
                 {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Canvas"}}}},
                 {"children",
                  {{{"name", "Panel"},
                    {"scale", {0.5, 0.5, 1}},
                    {"components", {Rect({0, 0}, {0, 0}, {100, 100}, {400, 400})}},
                    {"children",
                     {{{"name", "Corner"}, {"components", {Rect({1, 1}, {1, 1}, {0, 0}, {50, 50})}}},
                      {{"name", "Grown"},
                       {"scale", {2, 2, 1}},
                       {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 100})}}}}}}}}};
    engine::GameObject* canvas = BuildUi(tree);
    // The panel keeps its top-left pivot in place and shrinks to half.
    ExpectRect(ui().RectOf(*canvas->Find("Panel")), {100, 100, 200, 200});
    ExpectRect(ui().RectOf(*canvas->Find("Panel/Corner")), {275, 275, 25, 25});
    // Scaled 2 about its centre inside a half-size parent: back to 100 units, centred.
    ExpectRect(ui().RectOf(*canvas->Find("Panel/Grown")), {150, 150, 100, 100});
    // Inactive objects have no rectangle.
    canvas->Find("Panel")->SetActive(false);
    EXPECT_FALSE(ui().RectOf(*canvas->Find("Panel/Corner")).has_value());
}

TEST_F(UiLayoutTest, TheCanvasScalerKeepsTheWholeReferenceOnEveryWindowShape) {
    struct Case {
        int w, h;
        float scale;
        glm::vec2 canvas;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},       // the desktop window
        {1080, 1920, 1.0f, {1080, 1920}},     // the reference phone
        {1280, 720, 0.375f, {3413.33f, 1920}},  // a wide window: more canvas sideways
        {1080, 2400, 1.0f, {1080, 2400}},     // a tall phone: more canvas downwards
        {720, 1920, 2.0f / 3.0f, {1080, 2880}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ui().SetScreenSize(c.w, c.h);
        EXPECT_NEAR(ui().scale(), c.scale, 1e-4f);
        EXPECT_NEAR(ui().canvasSize().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(ui().canvasSize().y, c.canvas.y, 0.01f);
        // The window's far corner is the canvas's far corner.
        glm::vec2 corner = ui().ScreenToCanvas({static_cast<float>(c.w), static_cast<float>(c.h)});
        EXPECT_NEAR(corner.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(corner.y, c.canvas.y, 0.01f);
    }
    ui().SetScreenSize(0, -5);  // a minimised window does not divide by zero
    EXPECT_GT(ui().scale(), 0.0f);
}

TEST_F(UiLayoutTest, AnchoredElementsFollowTheEdgesOfAWideWindow) {
    ui().SetScreenSize(1280, 720);
    engine::GameObject* right = Element(Rect({1, 0}, {1, 0}, {-20, 20}, {200, 100}));
    engine::GameObject* root = right->parent();
    json centred = {{"name", "Mid"}, {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {1080, 1920})}}};
    engine::GameObject* mid = BuildUi(centred, root);
    float w = ui().canvasSize().x;
    ExpectRect(ui().RectOf(*right), {w - 220, 20, 200, 100});
    // A reference-sized panel fits the window's height, centred.
    ExpectRect(ui().RectOf(*mid), {(w - 1080) / 2, 0, 1080, 1920});
    // In pixels it is 405 wide in the middle of the 1280 window.
    auto r = *ui().RectOf(*mid);
    EXPECT_NEAR(r.x * ui().scale(), (1280 - 405) / 2.0f, 0.01f);
    EXPECT_NEAR(r.w * ui().scale(), 405.0f, 0.01f);
}

TEST_F(UiLayoutTest, GridPlacesActiveChildrenRowByRow) {
    json grid = {{"type", "GridLayoutGroup"},
                 {"cellSize", {200, 100}},
                 {"spacing", {20, 10}},
                 {"padding", {30, 40, 30, 0}}};
    engine::GameObject* panel = Element(Rect({0, 0}, {0, 0}, {0, 0}, {690, 800}), json::array({grid}));
    for (int i = 0; i < 5; ++i)
        BuildUi({{"name", "C" + std::to_string(i)}, {"components", {{{"type", "RectTransform"}}}}}, panel);
    panel->Find("C1")->SetActive(false);  // skipped: the others close up
    auto* g = panel->GetComponent<engine::GridLayoutGroup>();
    // Inner width 630 takes 2 cells of 200 + 20 (3 would need 640).
    ExpectRect(ui().RectOf(*panel->Find("C0")), {30, 40, 200, 100});
    ExpectRect(ui().RectOf(*panel->Find("C2")), {250, 40, 200, 100});
    ExpectRect(ui().RectOf(*panel->Find("C3")), {30, 150, 200, 100});
    ExpectRect(ui().RectOf(*panel->Find("C4")), {250, 150, 200, 100});
    EXPECT_EQ(g->grid(), glm::ivec2(2, 2));

    g->columns = 3;
    g->center = true;
    // Three forced columns overflow the 630: no centring, the fourth cell starts row 2.
    ExpectRect(ui().RectOf(*panel->Find("C4")), {30, 150, 200, 100});
    EXPECT_EQ(g->grid(), glm::ivec2(2, 3));
    g->columns = 1;
    ExpectRect(ui().RectOf(*panel->Find("C4")), {245, 370, 200, 100});  // centred in 630
    EXPECT_EQ(g->grid(), glm::ivec2(4, 1));
}

}  // namespace
