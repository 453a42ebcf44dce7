#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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
        {"bottom right, pivot bottom right",
         Rect({1, 1}, {1, 1}, {-10, -20}, {100, 50}),
         {970, 1850, 100, 50}},
        {"centre anchor, pivot top left", Rect({0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}), {540, 960, 100, 50}},
        {"stretched with a margin",
         {{"type", "RectTransform"}, {"stretch", true}, {"size", {-40, -40}}},
         {20, 20, 1040, 1880}},
        {"stretched across, top edge at the middle",
         {{"type", "RectTransform"},
          {"anchorMin", {0, 0.5}},
          {"anchorMax", {1, 0.5}},
          {"pivot", {0.5, 0}},
          {"size", {0, 300}}},
         {0, 960, 1080, 300}},
        {"stretched down the right quarter",
         {{"type", "RectTransform"},
          {"anchorMin", {0.75, 0}},
          {"anchorMax", {1, 1}},
          {"pos", {-10, 0}},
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

// Every member a template may give an image and its rect is read, whatever else stands beside
// them; a member of the wrong kind is refused after those before it took effect.
TEST_F(UiLayoutTest, ImagesAndRectsReadEveryMemberAndRefuseWrongKinds) {
    auto* e = Element({{"type", "RectTransform"},
                       {"anchorMin", {0.1, 0.2}},
                       {"anchorMax", {0.3, 0.4}},
                       {"pivot", {0, 1}},
                       {"size", {10, 20}},
                       {"pos", {5, 6}},
                       {"note", "x"}},
                      json::array({{{"type", "Image"},
                                    {"sprite", "Pack/Name"},
                                    {"color", "#FF000080"},
                                    {"alpha", 0.25},
                                    {"raycastTarget", false},
                                    {"imageType", "Filled"},
                                    {"fillMethod", "Radial360"},
                                    {"fillAmount", 2},
                                    {"fillOrigin", 2},
                                    {"fillClockwise", false},
                                    {"preserveAspect", true},
                                    {"border", {1, 2, 3, 4}},
                                    {"unknown", 1}}}));
    auto* rect = e->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(0.3f, 0.4f));
    EXPECT_EQ(rect->pivot, glm::vec2(0, 1));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(10, 20));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(5, 6));
    auto* image = e->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(image->type, engine::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(image->border, glm::vec4(1, 2, 3, 4));

    auto* odd = Element({{"type", "RectTransform"}, {"anchor", {0.2, 0.2}}, {"stretch", 1}},
                        json::array({{{"type", "Image"}, {"imageType", "Sliced"}, {"fillAmount", "half"}}}));
    EXPECT_EQ(odd->GetComponent<engine::RectTransform>()->anchorMin,
              glm::vec2(0.5f));  // the anchor comes after
    EXPECT_EQ(odd->GetComponent<engine::Image>()->type, engine::ImageType::Sliced);
    EXPECT_FLOAT_EQ(odd->GetComponent<engine::Image>()->fillAmount, 1.0f);
    EXPECT_TRUE(log.Contains("Template component RectTransform on E"));
    EXPECT_TRUE(log.Contains("Template component Image on E"));
}

TEST_F(UiLayoutTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    json tree = {
        {"name", "Canvas"},
        {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Canvas"}}}},
        {"children",
         {{{"name", "Panel"},
           {"scale", {0.5, 0.5, 1}},
           {"components", {Rect({0, 0}, {0, 0}, {100, 100}, {400, 400})}},
           {"children",
            {{{"name", "Corner"},
              {"components", {Rect({1, 1}, {1, 1}, {0, 0}, {50, 50}), {{"type", "Text"}, {"text", "x"}}}}},
             {{"name", "Grown"},
              {"scale", {2, 2, 1}},
              {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 100})}}}}}}}}};
    engine::GameObject* canvas = BuildUi(tree);
    // The panel keeps its top-left pivot in place and shrinks to half.
    ExpectRect(ui().RectOf(*canvas->Find("Panel")), {100, 100, 200, 200});
    ExpectRect(ui().RectOf(*canvas->Find("Panel/Corner")), {275, 275, 25, 25});
    // Scaled 2 about its centre inside a half-size parent: back to 100 units, centred.
    ExpectRect(ui().RectOf(*canvas->Find("Panel/Grown")), {150, 150, 100, 100});
    // A text is drawn at its element's scale (a shrunk dialog's labels shrink with it).
    const auto& items = ui().drawList();
    auto* text = canvas->Find("Panel/Corner")->GetComponent<engine::Text>();
    auto item = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.graphic == text; });
    ASSERT_NE(item, items.end());
    EXPECT_FLOAT_EQ(item->scale, 0.5f);
    // Inactive objects have no rectangle.
    canvas->Find("Panel")->SetActive(false);
    EXPECT_FALSE(ui().RectOf(*canvas->Find("Panel/Corner")).has_value());
}

// Upright shapes keep the reference's width; wide ones meet halfway between fitting the width
// and the height, so a landscape window's HUD stays at a phone's size instead of a third of it.
TEST_F(UiLayoutTest, TheCanvasScalerFitsTheWidthUprightAndMeetsHalfwayOnWideWindows) {
    struct Case {
        int w, h;
        float scale;
        glm::vec2 canvas;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},    // the desktop window
        {1080, 1920, 1.0f, {1080, 1920}},  // the reference phone
        {1080, 2400, 1.0f, {1080, 2400}},  // a tall phone: more canvas downwards
        {720, 1920, 2.0f / 3.0f, {1080, 2880}},
        {1080, 1800, 0.968246f, {1115.42f, 1859.03f}},  // a little wider: no jump from the width fit
        {960, 540, 0.5f, {1920, 1080}},                 // 16:9 landscape: the desktop window's pixel size
        {1280, 720, 2.0f / 3.0f, {1920, 1080}},
        {2400, 1080, 1.118034f, {2146.63f, 965.98f}},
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
    json centred = {{"name", "Mid"}, {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {1080, 900})}}};
    engine::GameObject* mid = BuildUi(centred, root);
    glm::vec2 canvas = ui().canvasSize();
    ExpectRect(ui().RectOf(*right), {canvas.x - 220, 20, 200, 100});
    ExpectRect(ui().RectOf(*mid), {(canvas.x - 1080) / 2, (canvas.y - 900) / 2, 1080, 900});
    // In pixels: 720 wide in the middle of the 1280 window.
    auto r = *ui().RectOf(*mid);
    EXPECT_NEAR(r.x * ui().scale(), (1280 - 720) / 2.0f, 0.01f);
    EXPECT_NEAR(r.w * ui().scale(), 720.0f, 0.01f);
}

// A column of buttons with fillDown wraps into a new column where the screen ends (less the
// room kept at the bottom); pinned to the right edge, the new columns go left.
TEST_F(UiLayoutTest, AFillDownColumnWrapsSidewaysOnAShortScreen) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        float anchorX;
        glm::ivec2 grid;      // rows, columns
        glm::vec2 fifthCell;  // top left of the fifth button
    };
    // From y 200, 100-unit cells 20 apart, 500 units kept free at the bottom.
    const Case cases[] = {
        {"upright: one column", {540, 960}, 0.0f, {5, 1}, {40, 680}},
        {"landscape: three rows, then a second column", {960, 540}, 0.0f, {3, 2}, {160, 320}},
        {"landscape, pinned right: the second column to the left", {960, 540}, 1.0f, {3, 2}, {1660, 320}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui().SetScreenSize(c.screen.x, c.screen.y);
        json rect = {{"type", "RectTransform"},
                     {"anchor", {c.anchorX, 0}},
                     {"pivot", {c.anchorX, 0}},
                     {"pos", {c.anchorX > 0 ? -40 : 40, 200}},
                     {"size", {100, 0}}};
        json grid = {{"type", "GridLayoutGroup"},
                     {"cellSize", {100, 100}},
                     {"spacing", {20, 20}},
                     {"columns", 1},
                     {"fillDown", 500}};
        engine::GameObject* column = Element(rect, json::array({grid}));
        for (int i = 0; i < 5; ++i)
            BuildUi({{"name", "B" + std::to_string(i)}, {"components", {{{"type", "RectTransform"}}}}},
                    column);
        auto fifth = ui().RectOf(*column->Find("B4"));
        ASSERT_TRUE(fifth.has_value());
        EXPECT_NEAR(fifth->x, c.fifthCell.x, 0.01f);
        EXPECT_NEAR(fifth->y, c.fifthCell.y, 0.01f);
        EXPECT_EQ(column->GetComponent<engine::GridLayoutGroup>()->grid(), c.grid);
    }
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

// A CanvasGroup on the canvas object itself fades, lets through and switches off the whole tree,
// the canvas's own graphic included, and combines with the groups below it.
TEST_F(UiLayoutTest, ACanvasGroupOnTheCanvasObjectActsOnTheWholeTree) {
    json tree = {{"name", "Canvas"},
                 {"components",
                  {{{"type", "RectTransform"}, {"stretch", true}},
                   {{"type", "Canvas"}},
                   {{"type", "GraphicRaycaster"}},
                   {{"type", "CanvasGroup"}, {"alpha", 0.5}},
                   {{"type", "Image"}}}},
                 {"children",
                  {{{"name", "Box"},
                    {"components",
                     {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}),
                      {{"type", "Image"}},
                      {{"type", "Button"}}}},
                    {"children",
                     {{{"name", "Inner"},
                       {"components",
                        {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}),
                         {{"type", "CanvasGroup"}, {"alpha", 0.5}},
                         {{"type", "Image"}}}}}}}}}}};
    engine::GameObject* canvas = BuildUi(tree);
    auto* group = canvas->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    auto alphaOf = [&](const engine::GameObject* go) {
        for (const auto& item : ui().drawList())
            if (&item.graphic->gameObject() == go) return item.alpha;
        return -1.0f;
    };
    auto hit = [&] {
        engine::GameObject* top = ui().Raycast({540, 960});
        return top ? top->name() : std::string("nothing");
    };
    EXPECT_EQ(hit(), "Inner");
    EXPECT_FLOAT_EQ(alphaOf(canvas), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf(canvas->Find("Box")), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf(canvas->Find("Box/Inner")), 0.25f);
    auto* button = canvas->Find("Box")->GetComponent<engine::Button>();
    EXPECT_TRUE(button->IsInteractable());

    group->blocksRaycasts = false;
    EXPECT_EQ(hit(), "nothing");
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(hit(), "Inner");
    EXPECT_FALSE(button->IsInteractable());
    group->SetEnabled(false);  // a switched-off group counts for nothing
    EXPECT_EQ(hit(), "Inner");
    EXPECT_FLOAT_EQ(alphaOf(canvas), 1.0f);
    EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
