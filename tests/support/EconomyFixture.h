/*
 * Runs economy tests on an engine without tables, with rows written straight into the static table
 * caches. SetUp only starts the engine: a test adds its rows, by hand or through AddDefaultTables,
 * calls StartEconomy, then moves time with Tick and reads results through the accessors or bus.
 * Rows and managers are global, so the base fixture's TearDown is what keeps one test's set-up out
 * of the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/Send.h"
#include "progression/AchievementMgr.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduct.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

// Small hand-made tables and the economy's managers started in their start-up order.
class EconomyFixture : public GameFixture {
protected:
    // No tables in these assets, so start-up leaves the hand-made rows alone.
    void SetUp() override {
        // Calls Start itself instead of GameFixture::SetUp, which would start the engine on the
        // shipped assets.
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/bare";
        Start(o);
    }

    static void AddFloor(int id, int factory, int grindRate = 1, float unlockMinutes = 0) {
        RefFloor row;
        row.FloorID = id;
        row.Factory = factory;
        row.GrindRate = grindRate;
        row.UnlockTime = unlockMinutes;
        row.FactoryType = FactoryType::Chicken;
        row.ProductID = 1;
        row.ProductType = ProductType::Egg;
        RefFloor::cacheMap.Put(id, row);
    }
    // Factories [first, last] of ten floors each, grind rate = position, no waits.
    static void AddFactories(int first, int last) {
        // Floor ids run on across factories: factory 2, position 3 gives (2 - 1) * 10 + 3 = floor
        // 13, with grind rate 3.
        for (int f = first; f <= last; ++f)
            for (int p = 1; p <= 10; ++p) AddFloor((f - 1) * 10 + p, f, p);
    }
    static void AddWorld(int index, int start, int end) {
        RefWorld row;
        row.Index = index;
        row.WorldID = index;
        row.StartFactory = start;
        row.EndFactory = end;
        RefWorld::cacheMap.Put(index, row);
    }
    static void AddSpeeds(float speed = 0.5f) {
        // Levels 1 to 25 share one speed, so raising a level within that range leaves the table's
        // speed unchanged.
        for (int lv = 1; lv <= 25; ++lv) {
            RefProduct row;
            row.Lv = lv;
            row.Speed = speed;
            RefProduct::cacheMap.Put(lv, row);
        }
    }
    static void AddBoost(int index, BoostType type, float multiple, int seconds) {
        RefBoost row;
        row.Index = index;
        row.BoostType = type;
        row.Multiple = multiple;
        row.Time = seconds;
        RefBoost::cacheMap.Put(index, row);
    }
    static void AddResearch(int index, ProfitType type, float profit) {
        RefUpgrade row;
        row.Index = index;
        row.WorldID = 0;
        row.UpgradeType = UpgradeType::Common;
        row.Profit = profit;
        row.ProfitType = type;
        row.Max = 100;
        row.BaseCost = 1;
        RefUpgrade::cacheMap.Put(index, row);
    }
    // The default world: 100 with factories 1 and 2, 101 with factory 3.
    static void AddDefaultTables() {
        AddFactories(1, 3);
        AddWorld(100, 1, 2);
        AddWorld(101, 3, 3);
        AddSpeeds();
        AddBoost(1, BoostType::Boost_x2, 2, 1800);
        AddBoost(2, BoostType::Boost_x5, 5, 600);
    }

    // The economy's Init calls, in start-up order.
    static void StartEconomy() {
        CurrencyMgr::Instance().Init();
        CEOMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        AchievementMgr::Instance().Init();
        BoostMgr::Instance().Init();
        OfflineMgr::Instance().Init();
        FactoryMgr::Instance().Init();
    }

    // Frames with the factories ticked, as the main loop does behind its gate.
    void Tick(int frames) {
        // The engine frame comes first, so the factories update after that frame's work; the
        // base's Frames() leaves this extra update out.
        for (int i = 0; i < frames; ++i) {
            eng->Frame();
            FactoryMgr::Instance().Update();
        }
    }

    static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
    // The id must exist, since the looked-up pointer is dereferenced unchecked; the same goes for
    // Floor.
    static FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetFacotryInfoFromID(id); }
    static FloorInfo& Floor(int factory, int floorID) {
        return *Factory(factory).GetFloorInfoFromID(floorID);
    }
    static void SetGold(double v) { CurrencyMgr::Instance().SetGold(v); }
    static double Gold() { return CurrencyMgr::Instance().Gold(); }
    // Rounds to the nearest whole number rather than cutting off, so a clock at 1800000000.9999
    // gives 1800000001.
    std::int64_t Now() const { return static_cast<std::int64_t>(std::nearbyint(eng->wallClock().Now())); }

    // Records nothing until a test calls Listen. gtest destroys it after TearDown, so it is still
    // there while the engine shuts down.
    BusRecorder bus;
};
