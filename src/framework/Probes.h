#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"

// Named game values that the automation script, tests and QA read: "cash", "floor.12.level".
// Modules add their probes when their manager starts; a later probe of the same name replaces
// an earlier one.
class Probes : public Singleton<Probes> {
public:
    using Reader = std::function<nlohmann::json()>;
    // For families such as "coin.<factory id>": gets what follows the prefix; nothing when that
    // names no value.
    using FamilyReader = std::function<std::optional<nlohmann::json>(std::string_view rest)>;

    void Add(std::string name, Reader reader);
    void AddFamily(std::string prefix, FamilyReader reader);
    // Nothing when no probe answers to the name.
    std::optional<nlohmann::json> Read(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::pair<std::string, Reader>> exact_;
    std::vector<std::pair<std::string, FamilyReader>> families_;
};
