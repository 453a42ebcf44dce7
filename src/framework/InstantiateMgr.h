#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"

// The small pool of the victim line: one object always stays in reserve.
class InstantiateMgr : public Singleton<InstantiateMgr> {
public:
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    engine::GameObject* GetObject(std::string_view path, std::string_view templateName,
                                  glm::vec3 spawnPos = glm::vec3(0.0f));
    void FillObjectPool(std::string_view path, std::string_view name);
    // Still hidden and under the pool; the caller places and shows it. Nothing when the template
    // is missing.
    engine::GameObject* GetFromObjectPool(std::string_view path, std::string_view name);
    void RecoveryObject(engine::GameObject* go);
    // The idle list of a template, made empty on first use.
    std::vector<engine::GameObject*>& ListOf(std::string_view name);

    engine::GameObject* poolTF = nullptr;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Idle objects by template name; looked up by any text without copying it.
    std::unordered_map<std::string, std::vector<engine::GameObject*>, TextHash, std::equal_to<>>
        ObjectPoolDic;
    int Num = 1;
};
