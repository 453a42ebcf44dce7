// A save whose rows are the fuzzer's input, read through the real start-up of the managers (every
// Init in start-up order), then a minute of play, a departure and a return after an hour. One row
// per line, as in the save file: "key<TAB>kind<TAB>value" with kind int, float or text. Whatever the
// rows hold, the economy must come up with finite, non-negative balances, coin stores and incomes.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/Send.h"
#include "framework/Singleton.h"
#include "framework/TimeMgr.h"
#include "game/BattleMgr.h"
#include "game/GameComponents.h"
#include "game/Launch.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progression/BoostMgr.h"
#include "progression/TipMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefDataMgr.h"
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

constexpr double kWallStart = 1'800'000'000.0;

engine::Engine& Game() {
    static engine::Engine* eng = [] {
        engine::Log::SetStderr(false);
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.virtualTime = true;
        o.wallStart = kWallStart;
        auto* e = new engine::Engine(o);  // lives for the process, as the game's does
        RegisterGameComponents(e->components());
        return e;
    }();
    return *eng;
}

// The shipped tables, parsed by the first run as start-up parses them and put back into their
// caches by every later run (parsing them is not what this target tests, and costs half a run).
template <class... Rows>
class TableCopies {
public:
    void Take() {
        std::apply([](auto&... copy) { (Take(copy), ...); }, copies_);
    }
    void PutBack() const {
        std::apply([](const auto&... copy) { (PutBack(copy), ...); }, copies_);
    }

private:
    template <class Row>
    using Copy = typename decltype(Row::cacheMap)::Map;
    template <class Map>
    static void Take(Map& copy) {
        using Row = typename Map::mapped_type;
        copy = Row::cacheMap.rows();
    }
    template <class Map>
    static void PutBack(const Map& copy) {
        using Row = typename Map::mapped_type;
        for (const auto& [key, row] : copy) Row::cacheMap.Put(key, row);
    }
    std::tuple<Copy<Rows>...> copies_;
};

using ShippedTables =
    TableCopies<RefFloor, RefProduct, RefUnits, RefWorld, RefMap, RefCEO, RefCEOSkill, RefBoost, RefShop,
                RefMission, RefSpin, RefUpgrade, RefAchievement, RefTipGift, RefTipGuide>;

void LoadTables(engine::Engine& eng) {
    static ShippedTables tables;
    static bool taken = false;
    if (taken) return tables.PutBack();
    auto loading = eng.routines().Start(RefDataMgr::Instance().Init());
    for (int i = 0; i < 64 && eng.routines().IsRunning(loading); ++i) eng.Frame();
    tables.Take();
    taken = true;
}

void PutRow(engine::PrefsStore& store, std::string_view line) {
    auto tab1 = line.find('\t');
    if (tab1 == std::string_view::npos) return;
    auto tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return;
    std::string_view key = line.substr(0, tab1);
    std::string_view kind = line.substr(tab1 + 1, tab2 - tab1 - 1);
    std::string_view value = line.substr(tab2 + 1);
    const char* first = value.data();
    const char* last = value.data() + value.size();
    if (kind == "int") {
        std::int32_t v = 0;
        if (std::from_chars(first, last, v).ec == std::errc{}) store.SetInt(key, v);
    } else if (kind == "float") {
        float v = 0;
        if (std::from_chars(first, last, v).ec == std::errc{}) store.SetFloat(key, v);
    } else {
        store.SetString(key, value);
    }
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "saved values: %s\n", what);
    std::abort();
}

void CheckEconomy() {
    const auto& currency = CurrencyMgr::Instance();
    Check(std::isfinite(currency.Gold()) && currency.Gold() >= 0, "cash not a finite, non-negative amount");
    Check(std::isfinite(currency.Diamond()) && currency.Diamond() >= 0,
          "diamonds not a finite, non-negative amount");
    const auto& factories = FactoryMgr::Instance();
    Check(std::isfinite(factories.FactorysPerSecondIncome) && factories.FactorysPerSecondIncome >= 0,
          "total income not finite");
    Check(factories.GetCurrentFactory() != nullptr, "no current factory");
    for (const auto& [id, factory] : factories.FactoryDic()) {
        Check(std::isfinite(factory->Coin()) && factory->Coin() >= 0,
              "coin store not a finite, non-negative amount");
        Check(std::isfinite(factory->FloorsPerSecondIncome) && factory->FloorsPerSecondIncome >= 0,
              "factory income not finite");
    }
    Check(TimeMgr::Instance().CountMinute() >= 0, "play minutes negative");
    Check(BoostMgr::Instance().GetTotalMul() >= 1, "boost total below 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& eng = Game();
    // A fresh game: the last run's scene objects, managers and tables go.
    for (const auto& root : eng.scene().roots()) engine::GameObject::Destroy(root.get());
    eng.scene().FlushDestroyed();
    singletons::ResetAll();
    eng.wallClock().Advance(kWallStart - eng.wallClock().Now());
    auto& store = eng.prefs();
    store.DeleteAll();
    std::string_view rows(reinterpret_cast<const char*>(data), size);
    while (!rows.empty()) {
        auto end = rows.find('\n');
        PutRow(store, rows.substr(0, end));
        rows = end == std::string_view::npos ? std::string_view{} : rows.substr(end + 1);
    }

    // The tables, then every manager in its start-up order.
    LoadTables(eng);
    for (const auto& step : Launch::InitOrder()) step.init();
    BattleMgr::Instance().state = BattleState::Game;
    CheckEconomy();

    // A minute of play in long frames, as the main loop runs it behind the gate.
    for (int i = 0; i < 4; ++i) {
        eng.Frame(15.0);
        TimeMgr::Instance().Update();
        FactoryMgr::Instance().Update();
        BoostMgr::Instance().Update();
        TipMgr::Instance().Update();
    }
    FactoryMgr::Instance().TotalCollect();
    // Away for an hour: the offline reward and the boost timers read what was stored.
    OfflineMgr::Instance().OnPause(true);
    Send::SendMsg(SendType::SaveGame);
    eng.wallClock().Advance(3600);
    OfflineMgr::Instance().OnPause(false);
    CheckEconomy();
    return 0;
}
