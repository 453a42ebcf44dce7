#include <benchmark/benchmark.h>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/Singleton.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "progression/AchievementMgr.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduct.h"
#include "refdata/RefWorld.h"

namespace {

// `factories` factories of ten floors, each floor open at level 10, one world over all of them.
void BuildEconomy(int factories) {
    for (int f = 1; f <= factories; ++f)
        for (int p = 1; p <= 10; ++p) {
            RefFloor row;
            row.FloorID = (f - 1) * 10 + p;
            row.Factory = f;
            row.GrindRate = p;
            RefFloor::cacheMap.Put(row.FloorID, row);
        }
    for (int lv = 1; lv <= 25; ++lv) {
        RefProduct row;
        row.Lv = lv;
        row.Speed = 0.5f + 0.05f * static_cast<float>(lv);
        RefProduct::cacheMap.Put(lv, row);
    }
    RefWorld world;
    world.Index = 100;
    world.StartFactory = 1;
    world.EndFactory = factories;
    RefWorld::cacheMap.Put(100, world);
    CurrencyMgr::Instance().Init();
    CEOMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    AchievementMgr::Instance().Init();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    for (const auto& [id, factory] : FactoryMgr::Instance().FactoryDic())
        for (const auto& [floorID, floor] : factory->FloorDic())
            while (floor->Level() < 10) floor->UpgradeSuccess();
}

// One frame of the simulation: the factory on screen (ten open floors) and its victim line.
void BM_FactoryMgrFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    {
        engine::Engine eng;
        BuildEconomy(1);
        eng.Frame();  // a frame time to run on
        for (auto _ : state) FactoryMgr::Instance().Update();
        benchmark::DoNotOptimize(FactoryMgr::Instance().GetCurrentFactory()->Coin());
        singletons::ResetAll();
    }
}
BENCHMARK(BM_FactoryMgrFrame);

// A full return from an hour away: measured, stamped, announced, paid into every factory.
void BM_OfflineReturn(benchmark::State& state) {
    engine::Log::SetStderr(false);
    {
        engine::Engine eng;
        BuildEconomy(static_cast<int>(state.range(0)));
        auto& offline = OfflineMgr::Instance();
        for (auto _ : state) {
            offline.OnPause(true);
            eng.wallClock().Advance(3600);
            offline.OnPause(false);
        }
        benchmark::DoNotOptimize(FactoryMgr::Instance().GetCurrentFactory()->Coin());
        singletons::ResetAll();
    }
}
BENCHMARK(BM_OfflineReturn)->Arg(30);

}  // namespace
