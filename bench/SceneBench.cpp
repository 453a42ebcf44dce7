#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render3d/OffscreenTarget.h"
#include "platform/render3d/SceneRenderer.h"
#include "platform/spline/SplineFollower.h"

#include "StrikeSink.h"

namespace {

// A full factory (ten floors, twenty victims, particles) on a fresh engine, run for a second so
// every animator, trail and particle system is busy.
struct FullFactory {
    FullFactory() {
        engine::Log::SetStderr(false);
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.wallStart = 1'800'000'000.0;
        eng = std::make_unique<engine::Engine>(o);
        RegisterGameComponents(eng->components());
        eng->components().methods().Register("StartAttack", &StrikeSink::Strike);
        eng->components().methods().Register("StopAttack", &StrikeSink::Strike);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        engine::GameObject* root = eng->templates().Instantiate("Prefab/Test3D/FullFactory");
        for (int i = 1; i <= 10; ++i)
            root->Find("Floors/Floor" + std::to_string(i) + "/Monster/Monster")->AddComponent<StrikeSink>();
        root->GetComponentsInChildren(followers);
        eng->RunFor(1.0);
    }
    // Victims that reached the start run again, so the line stays full.
    void KeepRunning() {
        for (auto* f : followers)
            if (f->percent() <= 0.0) f->SetPercent(1.0);
    }
    std::unique_ptr<engine::Engine> eng;
    std::vector<engine::SplineFollower*> followers;
};

// Allocations over `frames` steady frames.
std::size_t AllocationsOver(FullFactory& f, int frames) {
    allocation_counter::Start();
    for (int i = 0; i < frames; ++i) {
        f.eng->Frame();
        f.KeepRunning();
    }
    return allocation_counter::Stop();
}

void BM_SceneUpdate(benchmark::State& state) {
    FullFactory f;
    for (auto _ : state) {
        f.eng->Frame();
        f.KeepRunning();
    }
    constexpr int kFrames = 600;
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationsOver(f, kFrames)) / kFrames;
}
BENCHMARK(BM_SceneUpdate)->Unit(benchmark::kMicrosecond);

// Gathering, lighting, clipping and sorting, without SDL.
void BM_ScenePrepare(benchmark::State& state) {
    FullFactory f;
    engine::SceneRenderer renderer;
    for (auto _ : state) renderer.Prepare(f.eng->scene(), 540, 960);
    state.counters["triangles"] = static_cast<double>(renderer.stats().drawn);
}
BENCHMARK(BM_ScenePrepare)->Unit(benchmark::kMicrosecond);

// The whole drawing of a frame into the software renderer at 540 x 960; the SDL filler's share
// is this less BM_ScenePrepare.
void BM_SceneDrawSoftware(benchmark::State& state) {
    FullFactory f;
    engine::OffscreenTarget target(540, 960);
    engine::SceneRenderer renderer;
    if (state.range(0)) renderer.SetDirectTarget(target.surface());
    for (auto _ : state) renderer.Draw(f.eng->scene(), target.renderer(), 540, 960);
    state.counters["triangles"] = static_cast<double>(renderer.stats().drawn);
    state.counters["gathered"] = static_cast<double>(renderer.stats().collected);
}
// Argument 0: every triangle through SDL's filler; 1: opaque ones filled span by span (as the
// headless game and screenshots draw).
BENCHMARK(BM_SceneDrawSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
