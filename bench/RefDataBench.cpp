/*
 * Times the table pipeline, from text to parsed table info to typed rows. One benchmark runs it on
 * the shipped tables through the engine's resources; the other two use a generated text, first for
 * parsing alone and then with the conversion to rows, so the difference between them is the cost
 * of the conversion. Logging to stderr is off while they run and on again afterwards.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "framework/Singleton.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

namespace {

// Takes one table the whole way: the row type gives the name, the name gives the path under
// refdata, and the parsed rows go into that type's static cacheMap. A new table needs only one
// more call with its row type.
template <class Row>
void LoadOne(engine::Engine& eng) {
    const std::string name = D2TableMgr::TableName<Row>();
    auto text = eng.resources().LoadText("refdata/" + name);
    D2TableMgr::LoadByTable(Row::cacheMap, D2TableMgr::LoadTableByText(name, text ? *text : "", 2, 3));
}

// Read, parse and load the fifteen shipped tables, as start-up does (goal: under 5 ms in all).
void BM_LoadShippedTables(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::EngineOptions o;
    o.assets = FT_ASSETS_DIR;
    engine::Engine eng(o);
    // The maps are static and are not cleared between rounds, so from the second round on each
    // load meets the rows of the one before.
    for (auto _ : state) {
        LoadOne<RefFloor>(eng);
        LoadOne<RefProduct>(eng);
        LoadOne<RefUnits>(eng);
        LoadOne<RefWorld>(eng);
        LoadOne<RefMap>(eng);
        LoadOne<RefCEO>(eng);
        LoadOne<RefCEOSkill>(eng);
        LoadOne<RefBoost>(eng);
        LoadOne<RefShop>(eng);
        LoadOne<RefMission>(eng);
        LoadOne<RefSpin>(eng);
        LoadOne<RefUpgrade>(eng);
        LoadOne<RefAchievement>(eng);
        LoadOne<RefTipGift>(eng);
        LoadOne<RefTipGuide>(eng);
        benchmark::DoNotOptimize(RefFloor::cacheMap.size());
    }
    engine::Log::SetStderr(true);
    singletons::ResetAll();
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

// A 10 MB research-shaped table: text to table info (goal: 100 MB/s or more).
std::string SyntheticTable(std::size_t bytes) {
    // The first line is the table's name and the second its columns; data starts on the third.
    std::string t =
        "synthetic\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRa"
        "te\n";
    // The size is tested before a row is added, so the text ends on a whole row and may pass the
    // limit by part of one. At 10 MB that is roughly 89,700 rows of about 117 bytes.
    for (int i = 1; t.size() < bytes; ++i)
        t += std::to_string(i) +
             "\t100\tCommon\tConveyor speed\tresearch_ConveyorSpeed\tConveyor speed (Chicken "
             "Valley)\t100\t0.05\tConveyorSpeed\t20\t1.0\n";
    return t;
}

void BM_ParseSyntheticTable(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const std::string text = SyntheticTable(10u << 20);
    for (auto _ : state) {
        TableInfo info = D2TableMgr::LoadTableByText("synthetic", text, 2, 3);
        benchmark::DoNotOptimize(info.size());
    }
    // Uses the real length of the text, not the size asked for, so the rate is exact.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine::Log::SetStderr(true);
}
BENCHMARK(BM_ParseSyntheticTable)->Unit(benchmark::kMillisecond);

// The same table through to typed rows.
void BM_ParseAndLoadSyntheticTable(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    const std::string text = SyntheticTable(10u << 20);
    for (auto _ : state) {
        // A local table starts empty each round and leaves RefUpgrade's shared map alone; freeing
        // it is part of the measured time.
        RefTable<RefUpgrade> rows;
        D2TableMgr::LoadByTable(rows, D2TableMgr::LoadTableByText("synthetic", text, 2, 3));
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine::Log::SetStderr(true);
    singletons::ResetAll();
}
BENCHMARK(BM_ParseAndLoadSyntheticTable)->Unit(benchmark::kMillisecond);

}  // namespace
