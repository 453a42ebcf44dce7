// Automation script lines against the running game: start-up and loading run once, then every
// input is a script fed to a fresh runner on that game. Each line is handed over as it is, except
// that advances that the runner would accept are shortened to a frame or two so that a run stays
// short. There is no renderer, so screenshots are refused and write nothing. The game carries on
// from one input to the next, as a tester's long session does.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "game/GameComponents.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "game/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

namespace {

engine::Engine& Game() {
    static engine::Engine* eng = [] {
        engine::Log::SetStderr(false);
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::EngineOptions o;
        o.assets = FT_ASSETS_DIR;
        o.virtualTime = true;
        o.wallStart = 1'800'000'000.0;
        auto* e = new engine::Engine(o);  // lives for the process, as the game's does
        e->ui().SetScreenSize(540, 960);
        RegisterGameComponents(e->components());
        e->scene().Create("Launch")->AddComponent<Launch>();
        for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i) e->Frame();
        return e;
    }();
    return *eng;
}

// The line with an accepted long advance cut down; any other line unchanged.
std::string Shortened(std::string_view line) {
    auto cmd = nlohmann::json::parse(line, nullptr, false);
    if (!cmd.is_object() || !cmd.contains("cmd") || cmd["cmd"] != "advance") return std::string(line);
    if (cmd.contains("seconds") && cmd["seconds"].is_number()) {
        double s = cmd["seconds"].get<double>();
        if (s > 0.05 && s <= 604800) cmd["seconds"] = 0.05;
    } else if (cmd.contains("frames") && cmd["frames"].is_number()) {
        double f = cmd["frames"].get<double>();
        if (f > 2 && f <= 10'000'000 && f == static_cast<double>(static_cast<long>(f))) cmd["frames"] = 2;
    }
    return cmd.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& eng = Game();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string script;
    while (!text.empty()) {
        auto end = text.find('\n');
        script += Shortened(text.substr(0, end));
        script += '\n';
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRunner runner(eng, nullptr);
    runner.Run(in, out);
    return 0;
}
