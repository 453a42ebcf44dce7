// A template as arbitrary JSON: resolved against the shipped templates (references, overrides),
// built with every component type the game registers, woken for a frame, then destroyed. Broken
// parts are refused with a log line and the rest is built; nothing may crash.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

#include "framework/Singleton.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"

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
        RegisterGameComponents(e->components());
        return e;
    }();
    return *eng;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto tree = nlohmann::json::parse(data, data + size, nullptr, false);
    if (tree.is_discarded()) return -1;  // the JSON parser is not what this target tests
    engine::Engine& eng = Game();
    nlohmann::json resolved = eng.templates().Resolve(tree);
    eng.templates().Instantiate(resolved, "Fuzz(Clone)", nullptr);
    eng.Frame();
    eng.Frame();
    for (const auto& root : eng.scene().roots()) engine::GameObject::Destroy(root.get());
    eng.scene().FlushDestroyed();
    singletons::ResetAll();
    return 0;
}
