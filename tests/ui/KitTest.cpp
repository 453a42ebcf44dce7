#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/UiTree.h"

namespace {

using nlohmann::json;

// The shared UI templates under ui/Prefab/Kit: windows find their parts by these child paths
// (README there), so a renamed or lost child breaks every window that nests the template.
class KitTest : public GameFixture {
protected:
    static json Canvas(json children) {
        return {{"name", "KitCanvas"},
                {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Canvas"}}}},
                {"children", std::move(children)}};
    }
    static json Use(const std::string& kit, const std::string& name, glm::vec2 pos,
                    json overrides = json::object()) {
        overrides[""]["RectTransform"]["anchor"] = {0.5, 0};
        overrides[""]["RectTransform"]["pos"] = {pos.x, pos.y};
        return {{"template", "ui/Prefab/Kit/" + kit}, {"name", name}, {"overrides", overrides}};
    }
    std::string Errors() const {
        std::string all;
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error) all += l.text + "\n";
        return all;
    }
};

TEST_F(KitTest, EveryTemplateHasTheChildrenItsReadmeNames) {
    struct Case {
        const char* kit;
        std::vector<const char*> children;
        bool button;
    };
    const std::vector<Case> cases = {
        {"Panel", {}, false},
        {"IconButton", {"icon", "label", "label/Text"}, true},
        {"PriceButton", {"icon", "txtCount"}, true},
        {"CountBadge", {"Text"}, false},
        {"ProgressBar", {"fill", "Text"}, false},
        {"ListRow",
         {"iconBg", "iconBg/icon", "txtTitle", "txtDesc", "btn", "btn/icon", "btn/txtCount"},
         false},
        {"WindowFrame", {"body", "title", "title/Text", "btnClose", "btnClose/icon"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kit);
        log.Clear();
        engine::GameObject* go = eng->templates().Instantiate(std::string("ui/Prefab/Kit/") + c.kit);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<engine::Image>(), nullptr);
        EXPECT_EQ(go->GetComponent<engine::Button>() != nullptr, c.button);
        for (const char* path : c.children) EXPECT_NE(go->Find(path), nullptr) << path;
        EXPECT_EQ(Errors(), "");
    }
}

TEST_F(KitTest, NestedTemplatesTakeTheirOverrides) {
    json tree = Canvas(
        {Use("PriceButton", "btnHire", {0, 300},
             {{"icon", {{"Image", {{"sprite", "UI/diamond"}}}}}, {"txtCount", {{"Text", {{"text", "50"}}}}}}),
         Use("WindowFrame", "BG", {0, 600}, {{"title/Text", {{"Text", {{"text", "Shop"}}}}}})});
    engine::GameObject* root = BuildUi(eng->templates().Resolve(tree));
    EXPECT_EQ(root->Find("btnHire/icon")->GetComponent<engine::Image>()->spriteName(), "diamond");
    EXPECT_EQ(root->Find("btnHire/txtCount")->GetComponent<engine::Text>()->text, "50");
    EXPECT_EQ(root->Find("BG/title/Text")->GetComponent<engine::Text>()->text, "Shop");
    // The frame's own override of its close button survives the outer one.
    EXPECT_EQ(root->Find("BG/btnClose/icon")->GetComponent<engine::Image>()->spriteName(), "icon_close");
    EXPECT_NE(root->Find("BG/btnClose")->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(Errors(), "");
}

// The look of the kit over the green of the farm, at the phone's 540 x 960.
TEST_F(KitTest, Screenshot) {
    auto renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    ASSERT_NE(renderer, nullptr);
    json grass = {
        {"name", "grass"},
        {"components",
         {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Image"}, {"color", "#79B851"}}}}};
    auto text = [](const char* t) { return json{{"Text", {{"text", t}}}}; };
    json items = {
        grass,
        Use("IconButton", "round", {-380, 110}),
        Use("IconButton", "roundLabel", {-200, 110},
            {{"label", {{"active", true}}},
             {"label/Text", text("Shop")},
             {"", {{"Image", {{"color", "#F29A2E"}}}}}}),
        Use("IconButton", "roundBadge", {-20, 110}, {{"", {{"Image", {{"color", "#8E5BD8"}}}}}}),
        Use("CountBadge", "badge", {28, 52}, {{"Text", text("3")}}),
        Use("CountBadge", "badgeWide", {200, 110},
            {{"Text", text("12")}, {"", {{"RectTransform", {{"size", {84, 66}}}}}}}),
        Use("PriceButton", "priceCoin", {-230, 290}, {{"txtCount", text("1.25K")}}),
        Use("PriceButton", "priceDiamond", {120, 290},
            {{"icon", {{"Image", {{"sprite", "UI/diamond"}}}}}, {"txtCount", text("50")}}),
        Use("ProgressBar", "bar", {0, 410},
            {{"fill", {{"Image", {{"fillAmount", 0.65}}}}}, {"Text", text("65%")}}),
        Use("Panel", "panel", {0, 560}, {{"", {{"RectTransform", {{"size", {900, 160}}}}}}}),
        Use("WindowFrame", "frame", {0, 1300},
            {{"", {{"RectTransform", {{"size", {960, 1060}}}}}}, {"title/Text", text("Research")}}),
    };
    json rows = json::array();
    for (int i = 0; i < 3; ++i)
        rows.push_back(Use("ListRow", "row" + std::to_string(i), {0, 960.0f + 200.0f * static_cast<float>(i)},
                           {{"txtTitle", text("Faster strikes")},
                            {"txtDesc", text("Strikes 10% faster")},
                            {"btn/txtCount", text(i == 2 ? "Max" : "3.5M")},
                            {"", {{"RectTransform", {{"size", {880, 180}}}}}}}));
    for (auto& r : rows) items.push_back(r);
    BuildUi(eng->templates().Resolve(Canvas(items)));
    Frames(1);
    ExpectScreen(*renderer, eng->ui(), "kit");
}

}  // namespace
