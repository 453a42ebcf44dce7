#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoDelegator.h"
#include "game/Launch.h"
#include "game/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/ScriptRun.h"

// The real game from a fresh save, started through Launch and driven as QA drives it: through
// automation script lines (taps by child path, probes, ads, time).
class LaunchedGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        renderer->text().AddShippedFallbacks(eng->options().assets.string());
        eng->scene().Create("Launch")->AddComponent<Launch>();
        runner = std::make_unique<ScriptRunner>(*eng, renderer.get());
        Script(R"({"cmd":"advance","seconds":0.5})");
        ASSERT_EQ(Probe("state"), "Main");
    }
    void TearDown() override {
        runner.reset();
        renderer.reset();
        GameFixture::TearDown();
    }

    // Runs script lines; the answers in order.
    std::vector<nlohmann::json> Script(const std::string& lines) { return RunLines(*runner, lines).answers; }
    nlohmann::json One(const nlohmann::json& command) { return Script(command.dump()).at(0); }
    nlohmann::json Probe(const std::string& name) { return One({{"cmd", "probe"}, {"name", name}})["value"]; }
    // A tap as the player does it; false when the object is missing, hidden or covered.
    // False (and the runner's reason in the test's output) when the tap did not land.
    bool Tap(const std::string& path) {
        auto a = One({{"cmd", "tap"}, {"path", path}});
        if (!a["ok"].get<bool>())
            std::cerr << "tap " << path << ": " << a.value("error", std::string()) << "\n";
        return a["ok"].get<bool>();
    }
    std::string Text(const std::string& path) {
        auto a = One({{"cmd", "text"}, {"path", path}});
        return a.value("text", std::string("<missing>"));
    }
    bool Active(const std::string& path) {
        return One({{"cmd", "active"}, {"path", path}}).value("active", false);
    }
    void Advance(double seconds) { One({{"cmd", "advance"}, {"seconds", seconds}}); }
    void NextAd(const std::string& outcome) { One({{"cmd", "ad"}, {"next", outcome}}); }
    bool IsOpen(const std::string& window) {
        for (const auto& w : Probe("windows"))
            if (w == window) return true;
        return false;
    }
    void Screen(const std::string& name) { ExpectScreen(*renderer, eng->ui(), name); }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<ScriptRunner> runner;
};
