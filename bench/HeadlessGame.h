#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "framework/Singleton.h"
#include "game/GameComponents.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render/TextRenderer.h"

// The real game on the shipped tables and templates as `farmtower --headless` starts it: a
// software renderer at 540 x 960 with the scene layer (drawn only when asked), run from Launch up
// to the first Main frame. The managers go with it.
struct HeadlessGame {
    // `saveFile`: none keeps the store in memory; `fill` writes the store before the game starts.
    explicit HeadlessGame(std::optional<std::filesystem::path> saveFile, std::uint64_t seed = 1,
                          const std::function<void(engine::PrefsStore&)>& fill = {}) {
        engine::Log::SetStderr(false);
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.saveFile = std::move(saveFile);
        o.seed = seed;
        o.wallStart = 1'800'000'000.0;
        eng = std::make_unique<engine::Engine>(o);
        RegisterGameComponents(eng->components());
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        eng->ui().SetScreenSize(540, 960);
        eng->input().screenWidth = 540;
        eng->input().screenHeight = 960;
        layer.emplace(*eng, *renderer);
        if (fill) fill(eng->prefs());
        eng->scene().Create("Launch")->AddComponent<Launch>();
        for (int i = 0; i < 300 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    }
    ~HeadlessGame() {
        layer.reset();
        renderer.reset();
        eng.reset();
        singletons::ResetAll();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Renderer> renderer;
    std::optional<engine::SceneLayer> layer;
};
