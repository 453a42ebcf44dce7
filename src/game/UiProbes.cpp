/*
 * Registers callbacks that go to their singletons at every read, so an answer follows the state of
 * that moment.
 */
#include "game/UiProbes.h"

#include <variant>

#include "framework/Probes.h"
#include "game/GameStateMgr.h"
#include "platform/Engine.h"
#include "ui/WindowMgr.h"

void RegisterUiProbes() {
    auto& probes = Probes::Instance();
    probes.Add("state", [] { return nlohmann::json(engine::EnumName(GameStateMgr::Instance().curState)); });
    probes.Add("windows", [] { return nlohmann::json(WindowMgr::Instance().openList); });
    probes.AddFamily("store.", [](std::string_view key) -> std::optional<nlohmann::json> {
        auto value = engine::Engine::Current().prefs().Get(key);
        // An absent key gives a JSON null inside a filled optional, not an empty optional.
        if (!value) return nlohmann::json(nullptr);
        return std::visit([](const auto& v) { return nlohmann::json(v); }, *value);
    });
}
