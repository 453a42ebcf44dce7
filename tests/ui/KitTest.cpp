/*
 * Guards the shared kit templates in two ways: by structure, looking up child paths, components
 * and sprites, and by picture, rendering a canvas of them for comparison with a stored screen. The
 * tests describe a tree in JSON with Canvas and Use, pass it through Resolve and build it with
 * BuildUi. Logged errors count as failures in several of them, read from the fixture's log through
 * Errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CoDelegator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "refdata/RefCEO.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefTipGuide.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/UiTree.h"

namespace {

using nlohmann::json;

// The shared UI templates under ui/Prefab/Kit: windows find their parts by these child paths
// (README there), so a renamed or lost child breaks every window that nests the template.
class KitTest : public GameFixture {
protected:
    // Wraps the children in a stretched root that carries the Canvas component; BuildUi takes the
    // root object's name from "name" here.
    static json Canvas(json children) {
        return {{"name", "KitCanvas"},
                {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Canvas"}}}},
                {"children", std::move(children)}};
    }
    // Describes one nested template. The override keys are child paths inside it, with "" for the
    // template's own root, and under each path come component names and their fields.
    static json Use(const std::string& kit, const std::string& name, glm::vec2 pos,
                    json overrides = json::object()) {
        // The indexing creates missing levels and keeps existing ones, so a root size or colour
        // given by the caller stays, while an anchor or pos given there is replaced.
        overrides[""]["RectTransform"]["anchor"] = {0.5, 0};
        overrides[""]["RectTransform"]["pos"] = {pos.x, pos.y};
        return {{"template", "ui/Prefab/Kit/" + kit}, {"name", name}, {"overrides", overrides}};
    }
    // Joins the error lines into one string, so that a comparison with "" prints the messages
    // themselves when it fails.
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
        // Whether the template's root itself carries a Button; WindowFrame is false although its
        // btnClose child has one.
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
        // Cleared for each template, so that the error check at the end of the loop speaks of this
        // one alone.
        log.Clear();
        engine::GameObject* go = eng->templates().Instantiate(std::string("ui/Prefab/Kit/") + c.kit);
        // A template that can't be built ends the test here, and the ones after it go unchecked.
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<engine::Image>(), nullptr);
        // Works in both directions: a Panel that gained a button fails just as an IconButton that
        // lost its own.
        EXPECT_EQ(go->GetComponent<engine::Button>() != nullptr, c.button);
        for (const char* path : c.children) EXPECT_NE(go->Find(path), nullptr) << path;
        EXPECT_EQ(Errors(), "");
    }
}

TEST_F(KitTest, NestedTemplatesTakeTheirOverrides) {
    // One override goes to a direct child ("icon") and one to a deeper path ("title/Text"), so
    // both forms of key are covered.
    json tree = Canvas(
        {Use("PriceButton", "btnHire", {0, 300},
             {{"icon", {{"Image", {{"sprite", "UI/diamond"}}}}}, {"txtCount", {{"Text", {{"text", "50"}}}}}}),
         Use("WindowFrame", "BG", {0, 600}, {{"title/Text", {{"Text", {{"text", "Shop"}}}}}})});
    engine::GameObject* root = BuildUi(eng->templates().Resolve(tree));
    // The override names "UI/diamond", but spriteName gives the part after the folder.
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
    // Makes the override for one child's text, to be put under that child's path.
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
    // Three rows at y 960, 1160 and 1360; the last shows "Max" in place of a price, so the picture
    // covers both kinds of button text.
    json rows = json::array();
    for (int i = 0; i < 3; ++i)
        rows.push_back(Use("ListRow", "row" + std::to_string(i), {0, 960.0f + 200.0f * static_cast<float>(i)},
                           {{"txtTitle", text("Faster strikes")},
                            {"txtDesc", text("Strikes 10% faster")},
                            {"btn/txtCount", text(i == 2 ? "Max" : "3.5M")},
                            {"", {{"RectTransform", {{"size", {880, 180}}}}}}}));
    // The rows become siblings that follow the frame in the child list, not children of it, so
    // their positions are measured on the canvas.
    for (auto& r : rows) items.push_back(r);
    BuildUi(eng->templates().Resolve(Canvas(items)));
    // One frame runs between building the tree and taking the picture.
    Frames(1);
    ExpectScreen(*renderer, eng->ui(), "kit");
}

// Sprites named by the tables and by the windows' code must be there: a missing one is an empty
// button on the player's screen.
TEST_F(KitTest, EverySpriteTheTablesAndWindowsNameExists) {
    // The table load is a coroutine, so the scene gets its CoDelegator before the load is started.
    eng->scene().Create("Runner")->AddComponent<CoDelegator>();
    CoDelegator::StartCoroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    Frames(20);
    // Stops the test if the load did not finish within the 20 frames; otherwise the loops below
    // would walk half-filled tables.
    ASSERT_EQ(RefDataMgr::Instance().loadedTables(), RefDataMgr::tableCount);
    // These names are written out by hand; a sprite newly named in a window's code has to be added
    // here to be checked.
    std::vector<std::string> names = {"coin_02", "diamond_11", "chest_16", "Upgrade_Treasure", "tip!03"};
    for (const auto& [id, row] : RefCEO::cacheMap) names.push_back(row.Icon);
    for (const auto& [id, row] : RefTipGuide::cacheMap) names.push_back(row.IconStr);
    // Five names are fixed above, so more than 10 needs at least six from the tables; empty tables
    // can't pass unnoticed.
    ASSERT_GT(names.size(), 10u);
    for (const auto& n : names) EXPECT_NE(eng->ui().sprites().Get("UI", n), nullptr) << n;
}

// The pictograms on the round buttons and the pictures the tables name, side by side.
TEST_F(KitTest, IconsScreenshot) {
    auto renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    ASSERT_NE(renderer, nullptr);
    const std::vector<std::string> pictograms = {
        "icon_spin",       "icon_shop",        "icon_mission",  "icon_achievement", "icon_research",
        "icon_arrow_left", "icon_arrow_right", "icon_newfloor", "icon_boost",       "icon_autocollect",
        "icon_manager",    "icon_collect",     "icon_gift",     "icon_plus",        "icon_close"};
    const std::vector<std::string> pictures = {
        "coin_02",     "diamond_11",  "chest_16",     "Upgrade_Treasure",
        "tip!03",      "tip_upgrade", "tip_research", "tip_achievement",
        "tip_mission", "tip_farm",    "tip_shop",     "tip_golditem",
        "tip_spin",    "ceo_1",       "ceo_2",        "ceo_3",
        "ceo_4",       "ceo_5",       "ceo_6",        "ceo_7"};
    // One tint for each of the five columns; the index i % 5 relies on there being at least five.
    const char* tints[] = {"#3A8EE6", "#F29A2E", "#8E5BD8", "#58B947", "#E5533D"};
    json items = {
        {{"name", "grass"},
         {"components",
          {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Image"}, {"color", "#79B851"}}}}}};
    for (std::size_t i = 0; i < pictograms.size(); ++i) {
        // Five to a row, with i / 5 as a whole-number division: i = 7 gives column 2 and row 1, so
        // x = 0 and y = 310. The 15 pictograms end at y = 500.
        glm::vec2 pos(-400.0f + 200.0f * static_cast<float>(i % 5),
                      120.0f + 190.0f * static_cast<float>(i / 5));
        // The tint goes to the Image of the button's root, the pictogram to the Image of its
        // "icon" child.
        items.push_back(Use("IconButton", pictograms[i], pos,
                            {{"", {{"Image", {{"color", tints[i % 5]}}}}},
                             {"icon", {{"Image", {{"sprite", "UI/" + pictograms[i]}}}}}}));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The same grid started at 760, past the last pictogram row; the 20 pictures fill four
        // rows, down to y = 1330.
        glm::vec2 pos(-400.0f + 200.0f * static_cast<float>(i % 5),
                      760.0f + 190.0f * static_cast<float>(i / 5));
        // Built as plain Image objects of 150 x 150 rather than from a kit template, so nothing
        // but the picture itself shows.
        items.push_back({{"name", pictures[i]},
                         {"components",
                          {{{"type", "RectTransform"},
                            {"anchor", {0.5, 0}},
                            {"pos", {pos.x, pos.y}},
                            {"size", {150, 150}}},
                           {{"type", "Image"}, {"sprite", "UI/" + pictures[i]}}}}});
    }
    BuildUi(eng->templates().Resolve(Canvas(items)));
    Frames(1);
    // The log is not cleared in this test, so errors from the start of the game count too. A
    // failure here still lets the screen comparison run.
    EXPECT_EQ(Errors(), "");
    ExpectScreen(*renderer, eng->ui(), "kit_icons");
}

}  // namespace
