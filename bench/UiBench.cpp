#include <benchmark/benchmark.h>

#include "framework/GameComponents.h"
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
    layout->cellSize = {200, 110};
    layout->spacing = {10, 10};
    layout->padding = {20, 20, 20, 20};
    // 50 cells of a panel, an icon, a label and a button: 200 elements.
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* cell = eng.scene().Create("Cell", grid);
        cell->AddComponent<engine::RectTransform>();
        auto* bg = cell->AddComponent<engine::Image>();
        bg->SetSprite("UI", "panel");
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
        f->fillAmount = 0.5f;
    }
    eng.Frame();
    float y = 0;
    for (auto _ : state) {
        y = y > 1900 ? 0 : y + 37;
        auto hits = eng.ui().RaycastAll({300, y});
        benchmark::DoNotOptimize(hits);
        renderer->RenderFrame(eng.ui());
    }
    state.counters["items"] = static_cast<double>(eng.ui().drawList().size());
}
BENCHMARK(BM_UiFrame200)->Unit(benchmark::kMillisecond);
