#include <benchmark/benchmark.h>

#include <memory>

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

// The test scene with `panels` floor panels (world-space canvases) standing over it, drawn by
// the software renderer at 540 x 960 through the scene layer, as a frame of the game is.
struct PanelScene {
    explicit PanelScene(int panels) {
        engine::Log::SetStderr(false);
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.wallStart = 1'800'000'000.0;
        eng = std::make_unique<engine::Engine>(o);
        RegisterGameComponents(eng->components());
        eng->ui().SetScreenSize(540, 960);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
        engine::GameObject* root = eng->templates().Instantiate("Prefab/Test3D/TestScene");
        for (int i = 0; i < panels; ++i) {
            engine::GameObject* p = eng->templates().Instantiate("Prefab/UI3D/LinePanel", root);
            p->transform().SetPosition(
                {1.0f + 2.5f * static_cast<float>(i % 2), 1.6f, 1.0f - 3.2f * static_cast<float>(i / 2)});
            p->transform().SetLocalEulerAngles({50, -8, 0});
            p->transform().SetLocalScale(glm::vec3(0.0042f));
        }
        eng->RunFor(0.5);
    }
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

// The whole software drawing of a frame, with 0 or 10 panels: the difference is what the panels
// cost (their pictures drawn by the UI, then one projected quad each).
void BM_WorldPanelsDraw(benchmark::State& state) {
    PanelScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.renderer->RenderFrame(s.eng->ui());
    state.counters["panels"] = static_cast<double>(s.layer->sceneRenderer().stats().panels);
}
BENCHMARK(BM_WorldPanelsDraw)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
