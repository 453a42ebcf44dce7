#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/Singleton.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

// A fresh game for every test: new engine (in-memory store, virtual clocks, seed 1, the shipped
// assets), all managers and table caches dropped afterwards, log lines captured.
class GameFixture : public ::testing::Test {
protected:
    static engine::EngineOptions DefaultOptions() {
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.seed = 1;
        o.virtualTime = true;
        o.wallStart = 1'800'000'000.0;
        return o;
    }

    void SetUp() override { Start(DefaultOptions()); }

    void TearDown() override { Stop(); }

    void Start(engine::EngineOptions options) {
        engine::Log::SetStderr(false);
        eng = std::make_unique<engine::Engine>(std::move(options));
        RegisterGameComponents(eng->components());
    }

    void Stop() {
        eng.reset();
        singletons::ResetAll();
    }

    // Frames of the fixed step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }

    std::unique_ptr<engine::Engine> eng;
    engine::LogCapture log;
};
