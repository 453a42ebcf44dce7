/*
 * Times the UI on two screens built by hand in code: a still grid of cells, and a HUD whose
 * numbers change all the time. Both set up an engine with the game's components and a headless
 * software renderer, build a canvas tree, run a first frame outside the timing, then loop over a
 * hit test and a drawing. The HUD loop also runs the engine frame and rewrites its texts, so the
 * two results do not measure the same work.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/Singleton.h"
#include "framework/ToolMgr.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "refdata/RefUnits.h"

// One frame of a 200-element screen at 540 x 960: layout, a hit test, software drawing.
static void BM_UiFrame200(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::EngineOptions o;
    o.assets = FT_ASSETS_DIR;
    engine::Engine eng(o);
    RegisterGameComponents(eng.components());
    auto renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    engine::GameObject* canvas = eng.scene().Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->SetStretch();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* grid = eng.scene().Create("Grid", canvas);
    grid->AddComponent<engine::RectTransform>()->SetStretch();
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // With the spacing, cells repeat every 210 units across and 120 down.
    layout->cellSize = {200, 110};
    layout->spacing = {10, 10};
    layout->padding = {20, 20, 20, 20};
    // 50 cells of a panel, an icon, a label and a button: 200 elements.
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* cell = eng.scene().Create("Cell", grid);
        cell->AddComponent<engine::RectTransform>();
        auto* bg = cell->AddComponent<engine::Image>();
        bg->SetSprite("UI", "panel");
        // A sliced image keeps its borders at their own size and stretches only the middle, so
        // this costs more pieces than a plain image.
        bg->type = engine::ImageType::Sliced;
        bg->border = glm::vec4(48);
        cell->AddComponent<engine::Button>();
        engine::GameObject* icon = eng.scene().Create("Icon", cell);
        icon->AddComponent<engine::RectTransform>()->SetFixed({0.2f, 0.5f}, {60, 60});
        icon->AddComponent<engine::Image>()->SetSprite("UI", "circle");
        engine::GameObject* label = eng.scene().Create("Label", cell);
        auto* rt = label->AddComponent<engine::RectTransform>();
        rt->SetStretch();
        auto* t = label->AddComponent<engine::Text>();
        t->text = "Floor " + std::to_string(i + 1);
        t->fontSize = 32;
        t->color = {0.2f, 0.15f, 0.1f, 1};
        engine::GameObject* fill = eng.scene().Create("Fill", cell);
        fill->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.9f}, {160, 12});
        auto* f = fill->AddComponent<engine::Image>();
        f->type = engine::ImageType::Filled;
        // Half full, so the partly filled path is drawn rather than a whole bar.
        f->fillAmount = 0.5f;
    }
    // Runs once before the timing; the loop below has no engine frame in it, only the ray cast and
    // the drawing.
    eng.Frame();
    float y = 0;
    for (auto _ : state) {
        // Moves the test point down so that successive casts do not repeat one spot: 37, 74 and so
        // on to 1887, then 1924, which is over 1900 and sends the next one back to 0.
        y = y > 1900 ? 0 : y + 37;
        auto hits = eng.ui().RaycastAll({300, y});
        benchmark::DoNotOptimize(hits);
        renderer->RenderFrame(eng.ui());
    }
    // Read after the last drawing, as a check on how much the screen really draws.
    state.counters["items"] = static_cast<double>(eng.ui().drawList().size());
}
BENCHMARK(BM_UiFrame200)->Unit(benchmark::kMillisecond);

// A HUD whose numbers change every frame: 24 counters (coins, gems, income, two per floor for ten
// floors) formatted with ACNum over nine-slice panels, at 540 x 960. Each iteration is a game frame,
// a hit test and the drawing, so text rendering under change and the per-size panel cache are
// both measured.
static void BM_UiHudChangingNumbers(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::EngineOptions o;
    o.assets = FT_ASSETS_DIR;
    engine::Engine eng(o);
    RegisterGameComponents(eng.components());
    const char* units[] = {"", "K", "M", "B", "T", "aa", "ab", "ac"};
    // The key and UnitsID are both the position in the array, so the order of the suffixes
    // matters: K is 1, M is 2 and aa is 5.
    for (int i = 0; i < 8; ++i) {
        RefUnits u;
        u.UnitsID = i;
        u.Part = units[i];
        RefUnits::cacheMap.Put(i, u);
    }
    auto renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    engine::GameObject* canvas = eng.scene().Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->SetStretch();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // Plain pointers to texts that belong to the scene; the panels must stay alive for as long as
    // the loop writes to them.
    std::vector<engine::Text*> counters;
    // Adds one panel with a stretched label and appends the label to counters. The order of the
    // calls therefore decides which multiple of the income a panel shows.
    auto panel = [&](glm::vec2 anchor, glm::vec2 size) {
        engine::GameObject* p = eng.scene().Create("Panel", canvas);
        p->AddComponent<engine::RectTransform>()->SetFixed(anchor, size);
        auto* bg = p->AddComponent<engine::Image>();
        bg->SetSprite("UI", "panel");
        bg->type = engine::ImageType::Sliced;
        bg->border = glm::vec4(48);
        engine::GameObject* label = eng.scene().Create("Value", p);
        label->AddComponent<engine::RectTransform>()->SetStretch();
        auto* t = label->AddComponent<engine::Text>();
        t->fontSize = 40;
        t->color = {0.2f, 0.15f, 0.1f, 1};
        counters.push_back(t);
    };
    // Anchors at 0.2, 0.5 and 0.8 across, for the top row.
    for (int i = 0; i < 3; ++i) panel({0.2f + 0.3f * static_cast<float>(i), 0.04f}, {300, 90});
    for (int f = 0; f < 10; ++f) {
        // Two columns per floor, with rows from 0.15 down to 0.87, which leaves room for the
        // buttons at 0.95.
        panel({0.25f, 0.15f + 0.08f * static_cast<float>(f)}, {360, 80});
        panel({0.75f, 0.15f + 0.08f * static_cast<float>(f)}, {360, 80});
    }
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* button = eng.scene().Create("Button", canvas);
        button->AddComponent<engine::RectTransform>()->SetFixed({0.05f + 0.1f * static_cast<float>(i), 0.95f},
                                                                {96, 96});
        button->AddComponent<engine::Image>()->SetSprite("UI", "circle");
        button->AddComponent<engine::Button>();
    }
    // Grows by 0.07% a round, so it doubles in about 990 rounds and a long run also passes through
    // larger units.
    double coins = 1.0e6;
    eng.Frame();
    renderer->RenderFrame(eng.ui());
    for (auto _ : state) {
        // The frame runs before the texts are set, so the new numbers are first seen by the
        // drawing at the end of the same round.
        eng.Frame();
        coins *= 1.0007;  // a steady income: the last digits change every frame
        // Each counter shows its own multiple, so the strings differ from one another: in the
        // first round the first gets 1,000,700 and the third 3,002,100.
        for (std::size_t i = 0; i < counters.size(); ++i)
            counters[i]->SetText(ToolMgr::ACNum(coins * static_cast<double>(i + 1), true));
        auto hits = eng.ui().RaycastAll({540, 1800});
        benchmark::DoNotOptimize(hits);
        renderer->RenderFrame(eng.ui());
    }
    // The renderer's running total, divided by the number of rounds. It also includes anything
    // rendered in the warm-up drawing, which matters less the longer the run.
    state.counters["texts_rendered_per_frame"] = benchmark::Counter(
        static_cast<double>(renderer->text().renders()), benchmark::Counter::kAvgIterations);
    singletons::ResetAll();
}
BENCHMARK(BM_UiHudChangingNumbers)->Unit(benchmark::kMillisecond);
