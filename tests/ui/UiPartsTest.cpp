#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "refdata/RefLanguage.h"
#include "support/GameFixture.h"
#include "support/UiTree.h"
#include "ui/AnimText.h"
#include "ui/LangProxy.h"
#include "ui/OrvoGraphicRaycaster.h"

namespace {

using nlohmann::json;

class UiPartsTest : public GameFixture {
protected:
    void TearDown() override {
        RefLanguage::SetCurLang(SystemLanguage::English);
        GameFixture::TearDown();
    }
    engine::Text* TextWith(json extra, const std::string& templateText) {
        json comps = json::array({{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", templateText}}});
        comps.push_back(extra);
        return BuildUi({{"name", "T"}, {"components", comps}})->GetComponent<engine::Text>();
    }
    static json Image(const std::string& name, glm::vec2 pos, glm::vec2 size, json more = json::object()) {
        json n = {{"name", name}, {"components", {Rect({0, 0}, {0, 0}, pos, size), {{"type", "Image"}}}}};
        for (auto& [k, v] : more.items()) n[k] = v;
        return n;
    }
    static json Canvas(const std::string& name, int order, json children, bool raycaster = true) {
        json comps = {{{"type", "RectTransform"}, {"stretch", true}},
                      {{"type", "Canvas"}, {"sortingOrder", order}}};
        if (raycaster) comps.push_back({{"type", "OrvoGraphicRaycaster"}});
        // A braced list of one json is the element itself under clang, an array under gcc.
        if (!children.is_array()) children = json::array({children});
        return {{"name", name}, {"components", comps}, {"children", children}};
    }
    std::vector<std::string> HitsAt(glm::vec2 p) {
        std::vector<std::string> names;
        for (const auto* item : eng->ui().RaycastAll(p)) names.push_back(item->graphic->gameObject().name());
        return names;
    }
};

TEST_F(UiPartsTest, LangProxyShowsItsKeyOrKeepsTheTemplateTextAndReappliesOnLangChange) {
    engine::Text* keyed = TextWith({{"type", "LangProxy"}, {"key", "Collect"}}, "placeholder");
    engine::Text* plain = TextWith({{"type", "LangProxy"}}, "Play");
    EXPECT_EQ(keyed->text, "Collect");
    EXPECT_EQ(plain->text, "Play");
    EXPECT_EQ(plain->gameObject().GetComponent<LangProxy>()->langKey, "Play");

    keyed->SetText("changed by code");
    plain->SetText("changed too");
    RefLanguage::SetCurLang(SystemLanguage::German);
    EXPECT_EQ(keyed->text, "Collect");
    EXPECT_EQ(plain->text, "Play");

    // An object that went takes its handler along: the next change reaches only the living.
    engine::GameObject::Destroy(&keyed->gameObject());
    Frames(1);
    plain->SetText("again");
    RefLanguage::SetCurLang(SystemLanguage::French);
    EXPECT_EQ(plain->text, "Play");
}

TEST_F(UiPartsTest, AnimTextJumpsSmallChangesAndCountsLargeOnes) {
    engine::Text* text = TextWith({{"type", "AnimText"}, {"headStr", "x"}, {"animTime", 1.0}}, "");
    auto* anim = text->gameObject().GetComponent<AnimText>();
    anim->SetTarget(100);  // the first target after showing is jumped to
    EXPECT_EQ(text->text, "x100");
    anim->SetTarget(103);  // within skipNumLimit 3
    EXPECT_EQ(text->text, "x103");
    anim->SetTarget(203);
    EXPECT_EQ(text->text, "x103");
    eng->RunFor(0.5);
    EXPECT_NEAR(anim->curValue, 153, 2);
    EXPECT_EQ(text->text, "x" + std::to_string(anim->curValue));
    eng->RunFor(0.6);
    EXPECT_EQ(text->text, "x203");
    anim->SetTarget(3);  // counts down as well
    eng->RunFor(0.5);
    EXPECT_NEAR(anim->curValue, 103, 2);
    eng->RunFor(0.6);
    EXPECT_EQ(anim->curValue, 3);
    // Hidden and shown again: the next target is jumped to.
    text->gameObject().SetActive(false);
    text->gameObject().SetActive(true);
    anim->SetTarget(5000);
    EXPECT_EQ(text->text, "x5000");
}

TEST_F(UiPartsTest, OrvoRaycasterHitsFrontToBackOnlyWhatTakesThePointer) {
    json mirrored = Image("Mirrored", {0, 600}, {200, 200}, {{"scale", {-1, 1, 1}}});
    json quiet = Image("Quiet", {0, 0}, {1080, 1920});
    quiet["components"][1]["raycastTarget"] = false;
    json passThrough = {{"name", "Group"},
                        {"components",
                         {{{"type", "RectTransform"}, {"stretch", true}},
                          {{"type", "CanvasGroup"}, {"blocksRaycasts", false}}}},
                        {"children", {Image("Behind glass", {0, 0}, {1080, 1920})}}};
    json clipped = {{"name", "Clip"},
                    {"components", {Rect({0, 0}, {0, 0}, {600, 0}, {100, 100}), {{"type", "RectMask"}}}},
                    {"children", {Image("Overflow", {0, 0}, {400, 400})}}};
    BuildUi(Canvas("Normal", 0, {Image("Back", {0, 0}, {1080, 1920})}));
    BuildUi(Canvas("Modal", 10,
                   {Image("A", {100, 100}, {300, 300}), Image("B", {200, 200}, {300, 300}), quiet,
                    passThrough, mirrored, clipped}));
    BuildUi(Canvas("Deaf", 50, {Image("Unheard", {0, 0}, {1080, 1920})}, false));

    // Later siblings first, then the canvases below; the canvas without a raycaster hears nothing.
    EXPECT_EQ(HitsAt({250, 250}), (std::vector<std::string>{"B", "A", "Back"}));
    EXPECT_EQ(HitsAt({150, 150}), (std::vector<std::string>{"A", "Back"}));
    EXPECT_EQ(HitsAt({450, 450}), (std::vector<std::string>{"B", "Back"}));
    EXPECT_EQ(HitsAt({500, 500}), (std::vector<std::string>{"Back"}));  // the far edges are outside
    // Mirrored graphics are skipped as configured; the canvas's raycaster can take them.
    EXPECT_EQ(HitsAt({-100, 700}), std::vector<std::string>{});
    EXPECT_EQ(HitsAt({100, 700}), (std::vector<std::string>{"Back"}));
    engine::GameObject* modal = eng->scene().Find("Modal");
    modal->GetComponent<OrvoGraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(HitsAt({-100, 700}), (std::vector<std::string>{"Mirrored"}));
    // A scroll view's clip cuts what sticks out of it.
    EXPECT_EQ(HitsAt({650, 50}), (std::vector<std::string>{"Overflow", "Back"}));
    EXPECT_EQ(HitsAt({650, 300}), (std::vector<std::string>{"Back"}));
    // Inactive objects are not hit; the front object is what a tap reaches.
    modal->Find("B")->SetActive(false);
    EXPECT_EQ(eng->ui().Raycast({250, 250}), modal->Find("A"));
    // No camera for screen-space canvases: the raycaster keeps none.
    EXPECT_EQ(modal->GetComponent<OrvoGraphicRaycaster>()->eventCamera(), nullptr);
}

}  // namespace
