/*
 * Reads a window's settings from JSON. Each field passes its current value as the fallback, so
 * absent keys leave the defaults alone. Enums and vectors go through helpers that also put up with
 * malformed values.
 */
#include "ui/WindowInfo.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace {

// Accepts an enum as its number or its name. A number has to match a listed entry, so one out of
// range is logged and the fallback kept, never cast blindly.
template <class E>
E EnumField(const nlohmann::json& p, const char* key, E fallback) {
    if (!p.contains(key)) return fallback;
    const auto& v = p[key];
    if (v.is_number_integer()) {
        int i = v.get<int>();
        for (const auto& [e, name] : engine::EnumNames<E>::entries)
            if (static_cast<int>(e) == i) return e;
    } else if (v.is_string()) {
        for (const auto& [e, name] : engine::EnumNames<E>::entries)
            if (name == v.get<std::string>()) return e;
    }
    engine::Log::Error(std::string("WindowInfo: bad ") + key + " " + v.dump());
    return fallback;
}

glm::vec3 Vec3(const nlohmann::json& p, const char* key, glm::vec3 fallback) {
    if (!p.contains(key) || !p[key].is_array()) return fallback;
    glm::vec3 v = fallback;
    // Components are replaced one by one: [10, 20] over a fallback of (0, 0, 5) gives (10, 20, 5).
    // Extra entries are ignored.
    for (std::size_t i = 0; i < 3 && i < p[key].size(); ++i)
        if (p[key][i].is_number()) v[static_cast<int>(i)] = p[key][i].get<float>();
    return v;
}

}  // namespace

void WindowInfo::Load(const nlohmann::json& p) {
    windowType = EnumField(p, "windowType", windowType);
    openAnimType = EnumField(p, "openAnimType", openAnimType);
    closeAnimType = EnumField(p, "closeAnimType", closeAnimType);
    animTime = p.value("animTime", animTime);
    if (animTime < 0) animTime = 0;
    closeOnEmpty = p.value("closeOnEmpty", closeOnEmpty);
    mask = p.value("mask", mask);
    defaultPos = Vec3(p, "defaultPos", defaultPos);
    openPos = Vec3(p, "openPos", openPos);
    group = p.value("group", group);
}
