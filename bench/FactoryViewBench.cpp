#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "platform/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/SceneRenderer.h"
#include "platform/scene/GameObject.h"
#include "progression/CEOMgr.h"
#include "progression/TipMgr.h"
#include "scene/CameraViewMgr.h"

#include "FullHud.h"
#include "HeadlessGame.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"

namespace {

// The real game with `openFloors` of the first factory opened on top of its save.
struct Game : HeadlessGame {
    // `save` writes the store before the game starts.
    explicit Game(int openFloors, const std::function<void(engine::PrefsStore&)>& save = {})
        : HeadlessGame(std::nullopt, 1, save) {
        FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
        int n = 0;
        for (const auto& [id, floor] : factory->FloorDic())
            if (n++ < openFloors) {
                floor->SetLevel(4 + n);
                floor->UpgradeSuccess();
            }
        Send::SendMsg(SendType::UnlockAllView);
    }
};

// Ten open floors, a full victim line, the floor and line panels and the earnings pop-ups.
struct BusyFactory : Game {
    BusyFactory() : Game(10) {
        eng->RunFor(40.0);
        auto& floors = FactoryViewMgr::Instance().currentFactoryView->floorViewDic;
        for (auto& [id, view] : floors) view->ShowEarn(1234.0);
    }
};

void BM_GameFrameUpdate(benchmark::State& state) {
    BusyFactory g;
    for (auto _ : state) g.eng->Frame();
}
BENCHMARK(BM_GameFrameUpdate)->Unit(benchmark::kMicrosecond);

// A late save of the first factory: ten floors open (nine at level 25, prestiged), the victim
// line at level 25, the guides seen, research bought.
void LateFactorySave(engine::PrefsStore& store) {
    for (int floor = 1; floor <= 10; ++floor) {
        store.SetInt("FLOOR_LEVEL_" + std::to_string(floor) + "_1", floor == 10 ? 10 : 25);
        store.SetInt("FLOOR_PRESTIGE_LEVEL_" + std::to_string(floor) + "_1", 1 + floor % 6);
        if (floor >= 4) store.SetString("FLOOR_UNLOCK_TIME_" + std::to_string(floor) + "_1", "0");
    }
    for (int guide = 1; guide <= 8; ++guide) {
        store.SetInt("TIP_GUIDE_KEY_" + std::to_string(guide), guide == 8 ? 2 : 1);
        store.SetInt("SHOW_TIP_GUIDE_KEY_" + std::to_string(guide), guide == 8 ? 0 : 1);
    }
    for (int upgrade = 1; upgrade <= 5; ++upgrade) store.SetInt(std::to_string(upgrade) + "_UpgradeLv", 10);
    store.SetInt("VICTIM_LEVEL_Victim_1", 25);
    store.SetInt("CURRENT_FACTORY_ID_KEY", 1);
    store.SetString("UnlockFactory", "1");
    store.SetString("ReachFloor_1", "10");
    store.SetString("ReachFloorAny", "10");
    store.SetString("Gold", "157258085182");
}

// A game minute as `farmtower --headless --seconds N` runs it (frames only, nothing drawn) on
// that save; "realTimes" is game seconds per real second.
void BM_HeadlessGameMinuteTenOpenFloors(benchmark::State& state) {
    Game g(0, LateFactorySave);
    // as the headless run: nothing drawn
    g.eng->poses().SetEnabled(true);
    g.eng->RunFor(60.0);  // the line filled, the workers striking
    for (auto _ : state) g.eng->RunFor(60.0);
    state.counters["realTimes"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
    int open = 0;
    for (const auto& [id, floor] : FactoryMgr::Instance().GetCurrentFactory()->FloorDic())
        open += floor->State == FloorState::Unlock;
    state.counters["openFloors"] = open;
}
BENCHMARK(BM_HeadlessGameMinuteTenOpenFloors)->Unit(benchmark::kMillisecond);

// Our own half of drawing: gathering, lighting, clipping and sorting the scene (no SDL).
void BM_GameFramePrepare(benchmark::State& state) {
    BusyFactory g;
    engine::SceneRenderer scene;
    for (auto _ : state) scene.Prepare(g.eng->scene(), 540, 960);
    state.counters["triangles"] = static_cast<double>(scene.stats().drawn);
    state.counters["panels"] = static_cast<double>(scene.panels().size());
}
BENCHMARK(BM_GameFramePrepare)->Unit(benchmark::kMicrosecond);

// The whole picture: the scene with its panels, then the HUD, into the software renderer.
void BM_GameFrameDraw(benchmark::State& state) {
    BusyFactory g;
    for (auto _ : state) g.renderer->RenderFrame(g.eng->ui());
}
BENCHMARK(BM_GameFrameDraw)->Unit(benchmark::kMillisecond);

// The same picture without the scene's panels (floor, line and unlock panels): their share.
void BM_GameFrameDrawWithoutPanels(benchmark::State& state) {
    BusyFactory g;
    FactoryView& view = *FactoryViewMgr::Instance().currentFactoryView;
    for (auto& [id, floor] : view.floorViewDic) floor->ItemGO()->Find("productLineUI")->SetActive(false);
    view.ItemGO()->Find("FactoryUI")->SetActive(false);
    view.ItemGO()->Find("Victim/productLineUI_victim")->SetActive(false);
    for (auto _ : state) g.renderer->RenderFrame(g.eng->ui());
}
BENCHMARK(BM_GameFrameDrawWithoutPanels)->Unit(benchmark::kMillisecond);

// A whole frame as the headless loop runs it: update, then drawing.
void BM_GameFrameWhole(benchmark::State& state) {
    BusyFactory g;
    for (auto _ : state) {
        g.eng->Frame();
        g.renderer->RenderFrame(g.eng->ui());
    }
}
BENCHMARK(BM_GameFrameWhole)->Unit(benchmark::kMillisecond);

// The player's busiest screen: the whole tower in view (ten open floors, their panels, a full
// victim line) under the full HUD (two timers, two managers, three tips, the flying reward),
// with the cash and the coin store changing every frame.
struct TowerWithHud : Game {
    TowerWithHud() : Game(10) {
        CurrencyMgr::Instance().SetGold(1e9);
        ShowTheFullHud();
        // A wider angle than a phone's from the middle of the stack: every floor on the screen.
        engine::Camera::FindMain(eng->scene())->SetFieldOfView(kTowerFieldOfView);
        auto& camera = CameraViewMgr::Instance();
        camera.targetPos.z = (camera.highest + camera.defaultPos.z) * 0.5f;
        eng->RunFor(40.0);
    }
    static constexpr float kTowerFieldOfView = 80.0f;
    void Earn() {
        FactoryMgr::Instance().GetCurrentFactory()->AddCoin(137.0);
        CurrencyMgr::Instance().AddCoin(1234.0);
    }
};

// Update plus the whole software drawing of that screen at 540 x 960.
void BM_GameFrameTowerWithHud(benchmark::State& state) {
    TowerWithHud g;
    std::uint64_t painted = g.layer->panelsPainted();
    std::int64_t frames = 0;
    for (auto _ : state) {
        g.Earn();
        g.eng->Frame();
        g.renderer->RenderFrame(g.eng->ui());
        ++frames;
    }
    if (const char* shot = std::getenv("FT_BENCH_SHOT")) g.renderer->SaveScreenshot(shot);
    state.counters["panels"] = static_cast<double>(g.layer->sceneRenderer().stats().panels);
    state.counters["panels_painted_per_frame"] = static_cast<double>(g.layer->panelsPainted() - painted) /
                                                 static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["triangles"] = static_cast<double>(g.layer->sceneRenderer().stats().drawn);
}
BENCHMARK(BM_GameFrameTowerWithHud)->Unit(benchmark::kMillisecond);

// Moving to the next factory for the first time: its scene object and floors are made.
void BM_FactorySwitchFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(10);
        {
            FactoryInfo* next = FactoryMgr::Instance().GetFacotryInfoFromID(2);
            for (const auto& [id, floor] : next->FloorDic()) {
                floor->SetLevel(4);
                floor->UpgradeSuccess();
            }
        }
        state.ResumeTiming();
        Send::SendMsg(SendType::NextFactory);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FactorySwitchFirstTime)->Unit(benchmark::kMillisecond)->Iterations(10);

// Moving between two factories that have both been shown: their objects are reused.
void BM_FactorySwitchReused(benchmark::State& state) {
    Game g(10);
    for (const auto& [id, floor] : FactoryMgr::Instance().GetFacotryInfoFromID(2)->FloorDic()) {
        floor->SetLevel(4);
        floor->UpgradeSuccess();
    }
    Send::SendMsg(SendType::NextFactory);
    g.eng->RunFor(0.4);
    bool next = false;
    for (auto _ : state) {
        Send::SendMsg(next ? SendType::NextFactory : SendType::PreFactory);
        next = !next;
        state.PauseTiming();
        g.eng->RunFor(0.3);  // the slide ends
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FactorySwitchReused)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
