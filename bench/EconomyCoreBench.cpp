/*
 * Times two small per-frame costs: formatting one amount as text and ticking running boosts. Each
 * benchmark builds its own engine, puts made-up rows straight into the static tables, loops over
 * one call and resets the singletons at the end.
 */
#include <benchmark/benchmark.h>

#include "framework/ToolMgr.h"
#include "game/BaseConnections.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "progression/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefUnits.h"

namespace {

// The HUD writes several amounts every frame.
void BM_ACNum(benchmark::State& state) {
    engine::Engine eng;
    ConnectBaseHooks();
    for (int i = 0; i < 20; ++i) {
        RefUnits u;
        u.UnitsID = i;
        u.Part = "u" + std::to_string(i);
        RefUnits::cacheMap.Put(i, u);
    }
    double v = 1234567.891;
    for (auto _ : state) benchmark::DoNotOptimize(ToolMgr::ACNum(v, false, 3));
    singletons::ResetAll();
}
BENCHMARK(BM_ACNum);

// One frame of the boost timers with two boosts running.
void BM_BoostFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    // Row key and Index run from 1 while the type runs from 0, so row 3 gets type 2 and multiple
    // 4.
    for (int i = 0; i < 9; ++i) {
        RefBoost b;
        b.Index = i + 1;
        b.BoostType = static_cast<BoostType>(i);
        b.Multiple = static_cast<float>(i + 2);
        b.Time = 1800;
        RefBoost::cacheMap.Put(i + 1, b);
    }
    BoostMgr::Instance().Init();
    BoostMgr::Instance().AddBoost(1, true, false);
    BoostMgr::Instance().AddBoost(3, true, false);
    // The loop calls Update alone, so the one engine frame has to come first.
    eng.Frame();
    for (auto _ : state) BoostMgr::Instance().Update();
    singletons::ResetAll();
}
BENCHMARK(BM_BoostFrame);

}  // namespace
