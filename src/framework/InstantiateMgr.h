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

    engine::GameObject* poolTF = nullptr;
    std::unordered_map<std::string, std::vector<engine::GameObject*>> ObjectPoolDic;
    int Num = 1;
};
