/*
 * Measures the interface as it is laid out and drawn, for the shipped languages and several screen
 * sizes. FillTheHud first brings the game to a crowded state; a headless renderer then draws a
 * frame, which sets the scale and canvas that the measurements use. Visit walks the active
 * objects, and ExpectTextFits compares the drawn size of a label with its box. The last test
 * compares a whole landscape picture with a stored one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "economy/CurrencyMgr.h"
#include "framework/GameLanguage.h"
#include "hud/TopDataWindow.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/MissionMgr.h"
#include "progression/TipMgr.h"
#include "refdata/LanguageMgr.h"
#include "support/HudGame.h"
#include "support/ScreenCompare.h"

namespace {

// Every label of the HUD fits its box and every button is on the screen, on a small and a large
// phone, upright and in a landscape window, with long amounts and every column showing.
class HudLayoutTest : public HudGame {
protected:
    // Makes the HUD as full as the tests need: long amounts, three floors, both effects, upgraded
    // CEOs, tips, boosts and a mission count. The floors are opened before coins are added to the
    // current factory, and the run at the end lets the started effects get going before anything
    // is measured.
    void FillTheHud() {
        CurrencyMgr::Instance().SetGold(987'654'321'987'654.0);
        CurrencyMgr::Instance().SetDiamond(987'654'321.0);
        for (int i = 1; i <= 3; ++i) OpenFloor(i);
        FactoryMgr::Instance().GetCurrentFactory()->AddCoin(876'543'219'876.0);
        Send::SendMsg(SendType::OpenAutoCollect);
        Send::SendMsg(SendType::OpenBoost);
        for (auto& ceo : CEOMgr::Instance().infoList) ceo->Upgrade(true);
        auto& tips = TipMgr::Instance();
        for (auto& t : tips.tipGift.infoList) Send::SendMsg(SendType::ShowTip, t.get());
        // Shows at most two guide tips, or fewer if the list is shorter.
        for (std::size_t i = 0; i < 2 && i < tips.tipGuide.infoList.size(); ++i)
            Send::SendMsg(SendType::ShowTip, tips.tipGuide.infoList[i].get());
        BoostMgr::Instance().AddBoost(1, true, false);
        BoostMgr::Instance().AddBoost(2, true, false);
        MissionMgr::Instance().CompleteCount = 12;
        Send::SendMsg(SendType::MissionTip);
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, glm::vec3(0.0f), 1);
        eng->RunFor(1.5);
    }
    static bool InMotion(const engine::GameObject& go) {
        // Looks at the object and all its ancestors, so a picture deep inside a moving effect
        // counts as moving too. The rfind call with position 0 is a prefix test: any name
        // beginning with FxFly matches.
        for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
            const std::string& n = t->gameObject().name();
            if (n == "FlyReward" || n == "FX_box_ui" || n.rfind("FxFly", 0) == 0) return true;
        }
        return false;
    }
    static void Visit(engine::GameObject& go, const std::function<void(engine::GameObject&)>& f) {
        // Returning here skips the whole subtree, since nothing below an inactive object is shown.
        // An active object is handled before its children.
        if (!go.activeInHierarchy()) return;
        f(go);
        for (int i = 0; i < go.transform().childCount(); ++i)
            Visit(go.transform().GetChild(i)->gameObject(), f);
    }
};

// A label at the size it is drawn (shrunk to fit unless it may overflow) stays inside its box.
void ExpectTextFits(engine::Renderer& renderer, const engine::GameObject& go, const engine::Text& text,
                    const engine::UiRect& rect, float scale) {
    // Font size and box are in canvas units and the renderer works in pixels, so both are
    // multiplied by the scale. At scale 0.5 a size of 30 becomes 15 px, and a wrapped label in a
    // box 200 wide breaks at 100 px.
    int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    int wrap = text.wrap ? static_cast<int>(std::floor(rect.w * scale)) : 0;
    // A label that may overflow keeps its full size but is still held to its box below. The dialog
    // test filters such labels out before calling this.
    if (!text.overflow)
        px = engine::Text::FitPixelSize(renderer.text(), text.text, px, text.bold, wrap, rect.w * scale,
                                        rect.h * scale, engine::TextAlign::Left);
    const auto* r = renderer.text().Render(text.text, px, text.bold, wrap);
    ASSERT_NE(r, nullptr);
    // The slack covers rounding to whole pixels: a box of 100.4 px rounds up to 101 and allows a
    // width of 102. Height gets one pixel more.
    EXPECT_LE(r->width, std::ceil(rect.w * scale) + 1) << go.name() << " \"" << text.text << "\"";
    EXPECT_LE(r->height, std::ceil(rect.h * scale) + 2) << go.name() << " \"" << text.text << "\"";
}

// In every shipped language: a label too long for its box is drawn smaller (Text::FitPixelSize),
// down to a limit; at that size it must fit.
TEST_F(HudLayoutTest, LabelsFitAndButtonsStayOnScreen) {
    FillTheHud();
    const glm::ivec2 screens[] = {{540, 960}, {1080, 1920}, {960, 540}, {1920, 1080}};
    for (const GameLanguage& language : kGameLanguages)
        for (glm::ivec2 screen : screens) {
            SCOPED_TRACE(testing::Message() << language.code << " " << screen.x << " x " << screen.y);
            // The HUD was filled once before the loops, so this also checks that labels already on
            // the screen fit after a change of language.
            ASSERT_TRUE(LanguageMgr::Instance().SetLanguage(language.code));
            auto renderer =
                engine::Renderer::Headless(screen.x, screen.y, engine::FindFontFile("DejaVu Sans"));
            ASSERT_NE(renderer, nullptr);
            // The fallback fonts are added before anything is drawn or measured, because the fit
            // is computed with this renderer's own text.
            renderer->text().AddShippedFallbacks(eng->options().assets.string());
            // Has to come before scale() and canvasSize() are read, as the frame is what gives the
            // interface this screen's size.
            renderer->RenderFrame(eng->ui());
            engine::UiSystem& ui = eng->ui();
            float scale = ui.scale();
            glm::vec2 canvas = ui.canvasSize();
            int texts = 0;
            std::vector<std::pair<engine::GameObject*, engine::UiRect>> buttons;
            auto check = [&](engine::GameObject& go) {
                auto rect = ui.RectOf(go);
                // An object without a rectangle has nothing to measure.
                if (!rect) return;
                if (auto* text = go.GetComponent<engine::Text>(); text && !text->text.empty()) {
                    ++texts;
                    ExpectTextFits(*renderer, go, *text, *rect, scale);
                }
                // Nothing drawn sticks out of the screen (the flying reward and the coin bursts move
                // in from outside and are left out).
                if (go.GetComponent<engine::Image>() && !InMotion(go)) {
                    // Half a canvas unit is allowed on each side, so rounding in the layout does
                    // not count as sticking out.
                    EXPECT_GE(rect->x, -0.5f) << go.name();
                    EXPECT_GE(rect->y, -0.5f) << go.name();
                    EXPECT_LE(rect->x + rect->w, canvas.x + 0.5f) << go.name();
                    EXPECT_LE(rect->y + rect->h, canvas.y + 0.5f) << go.name();
                }
                // Buttons are held to the screen whether or not they have a picture, and without
                // the exception for moving objects, since a finger has to reach them.
                if (go.GetComponent<engine::Button>()) {
                    buttons.emplace_back(&go, *rect);
                    EXPECT_GE(rect->x, -0.5f) << go.name();
                    EXPECT_GE(rect->y, -0.5f) << go.name();
                    EXPECT_LE(rect->x + rect->w, canvas.x + 0.5f) << go.name();
                    EXPECT_LE(rect->y + rect->h, canvas.y + 0.5f) << go.name();
                }
            };
            Visit(MainWindow::Instance()->gameObject(), check);
            Visit(TopDataWindow::Instance()->gameObject(), check);
            // The lower limits keep the test from passing on a nearly empty HUD, where the checks
            // above would have had little to look at.
            EXPECT_GT(texts, 12);
            EXPECT_GT(buttons.size(), 20u);
            // No button covers another (a finger would hit the wrong one).
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    const auto& [a, ra] = buttons[i];
                    const auto& [b, rb] = buttons[j];
                    engine::UiRect overlap = ra.Intersect(rb);
                    // Neighbours may overlap by up to 5 percent of the smaller button. For 100 x
                    // 100 beside 200 x 100 that is 500 square units: a strip of 5 by 100 passes
                    // and one of 6 by 100 fails.
                    EXPECT_LE(overlap.w * overlap.h, 0.05f * std::min(ra.w * ra.h, rb.w * rb.h))
                        << a->transform().parent()->gameObject().name() << "/" << a->name() << " and "
                        << b->transform().parent()->gameObject().name() << "/" << b->name();
                }
        }
}

// The dialogs' texts, in every language, on a small and a large upright phone (a lying screen
// scales the whole dialog down, texts with it).
TEST_F(HudLayoutTest, DialogLabelsFitInEveryLanguage) {
    FillTheHud();
    const char* dialogs[] = {"UpgradeWindow",     "SettingsWindow", "CEOWindow",  "MissionWindow",
                             "AchievementWindow", "ShopWindow",     "SpinWindow", "OfflineWindow"};
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        // One renderer serves all languages and dialogs of a screen size.
        auto renderer = engine::Renderer::Headless(screen.x, screen.y, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        renderer->text().AddShippedFallbacks(eng->options().assets.string());
        for (const GameLanguage& language : kGameLanguages)
            for (const char* dialog : dialogs) {
                SCOPED_TRACE(testing::Message()
                             << language.code << " " << screen.x << " x " << screen.y << " " << dialog);
                // Set before the dialog is opened, so that it is built or refreshed with the new
                // language's texts.
                ASSERT_TRUE(LanguageMgr::Instance().SetLanguage(language.code));
                WindowMgr::Instance().OpenWindow(dialog);
                // Gives the dialog time to open before it is drawn and measured.
                eng->RunFor(0.5);
                renderer->RenderFrame(eng->ui());
                engine::UiSystem& ui = eng->ui();
                float scale = ui.scale();
                BaseWindow* win = WindowMgr::Instance().GetWindow(dialog);
                ASSERT_NE(win, nullptr);
                Visit(win->gameObject(), [&](engine::GameObject& go) {
                    auto rect = ui.RectOf(go);
                    auto* text = go.GetComponent<engine::Text>();
                    // Labels that may overflow are left out here, unlike in the HUD test, along
                    // with empty ones and objects without a rectangle.
                    if (!rect || !text || text->text.empty() || text->overflow) return;
                    ExpectTextFits(*renderer, go, *text, *rect, scale);
                });
                WindowMgr::Instance().CloseWindow(dialog);
                // Lets the dialog finish closing, so the next one is not measured on top of it.
                eng->RunFor(0.5);
            }
    }
}

TEST_F(HudLayoutTest, LandscapeScreenshot) {
    FillTheHud();
    auto renderer = engine::Renderer::Headless(960, 540, engine::FindFontFile("DejaVu Sans"));
    ASSERT_NE(renderer, nullptr);
    // The window turned wide: a frame later the open dialog has shrunk to the short screen.
    renderer->RenderFrame(eng->ui());
    // The frame between the two drawings is needed: the first drawing makes the new size known,
    // and the game reacts to it in its next frame. Comparing right away would catch the dialog at
    // its old scale.
    eng->Frame();
    ExpectScreen(*renderer, eng->ui(), "hud_landscape");
}

}  // namespace
