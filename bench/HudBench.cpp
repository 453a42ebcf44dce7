#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/Singleton.h"
#include "game/GameComponents.h"
#include "game/Launch.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render/TextRenderer.h"
#include "platform/spline/SplineFollower.h"
#include "progression/CEOMgr.h"
#include "progression/TipMgr.h"

#include "FullHud.h"
#include "StrikeSink.h"

namespace {

// The real game in the main state with the HUD full (two timers, two managers, three tips, the
// flying reward, a boost) over the full test factory (ten floors, twenty victims), as the factory
// views will show it; every frame earns, so the store, the cash and their texts change.
struct HudFrame {
    HudFrame() {
        engine::Log::SetStderr(false);
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.seed = 1;
        o.virtualTime = true;
        o.wallStart = 1'800'000'000.0;
        eng = std::make_unique<engine::Engine>(o);
        RegisterGameComponents(eng->components());
        eng->components().methods().Register("StartAttack", &StrikeSink::Strike);
        eng->components().methods().Register("StopAttack", &StrikeSink::Strike);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        engine::GameObject* factory = eng->templates().Instantiate("Prefab/Test3D/FullFactory");
        for (int i = 1; i <= 10; ++i)
            factory->Find("Floors/Floor" + std::to_string(i) + "/Monster/Monster")
                ->AddComponent<StrikeSink>();
        factory->GetComponentsInChildren(followers);
        eng->scene().Create("Launch")->AddComponent<Launch>();
        eng->RunFor(0.5);
        CurrencyMgr::Instance().SetGold(1e9);
        for (auto& [id, floor] : FactoryMgr::Instance().GetCurrentFactory()->FloorDic())
            floor->TryUnlock(true, false);
        ShowTheFullHud();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
        eng->RunFor(2.0);
    }
    ~HudFrame() {
        layer.reset();
        renderer.reset();
        eng.reset();
        singletons::ResetAll();  // the game's managers belong to the engine that goes
    }
    HudFrame(const HudFrame&) = delete;
    HudFrame& operator=(const HudFrame&) = delete;
    void Earn() {
        FactoryMgr::Instance().GetCurrentFactory()->AddCoin(137.0);
        CurrencyMgr::Instance().AddCoin(1234.0);
        for (auto* f : followers)
            if (f->percent() <= 0.0) f->SetPercent(1.0);
    }
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
    std::vector<engine::SplineFollower*> followers;
};

// Update plus the whole software drawing of the frame (scene, then the HUD) at 540 x 960.
void BM_HudGameFrame(benchmark::State& state) {
    HudFrame f;
    for (auto _ : state) {
        f.Earn();
        f.eng->Frame();
        f.renderer->RenderFrame(f.eng->ui());
    }
}
BENCHMARK(BM_HudGameFrame)->Unit(benchmark::kMillisecond);

// The HUD alone: update and drawing without the scene behind it.
void BM_HudOnlyFrame(benchmark::State& state) {
    HudFrame f;
    f.layer.reset();
    for (auto _ : state) {
        f.Earn();
        f.eng->Frame();
        f.renderer->RenderFrame(f.eng->ui());
    }
}
BENCHMARK(BM_HudOnlyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
