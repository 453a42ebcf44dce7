#include "framework/ObjectPool.h"

#include <algorithm>

#include "framework/LocalAssetMgr.h"
#include "platform/log/Log.h"

void ObjectPool::Init() {
    poolTrans = engine::Engine::Current().scene().Create("Pool");
}

engine::GameObject* ObjectPool::GetGO(std::string_view path, const std::string& name,
                                      engine::GameObject* parent, bool reset) {
    return TakeOrMake(poolDic, path, name, parent, reset);
}

engine::GameObject* ObjectPool::TakeOrMake(
    std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic, std::string_view path,
    const std::string& name, engine::GameObject* parent, bool reset) {
    // Templates of one name may sit in several folders (a floor per animal): the folder is part of
    // the key, so each folder's objects come back only for that folder.
    std::string full = path.empty() ? name : std::string(path) + "/" + name;
    std::string key = name + "(Clone)";
    std::string poolKey = full + "(Clone)";
    engine::GameObject* go = nullptr;
    auto& idle = dic[poolKey];
    while (!idle.empty() && !go) {
        go = idle.front();
        idle.erase(idle.begin());
        if (go->destroyed()) go = nullptr;  // destroyed while idle: make a new one
    }
    if (go) {
        go->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    } else {
        auto it = GODic.find(full);
        if (it == GODic.end() && madeOnce_.insert(full).second) {
            // Most templates (each floor) are made once: built from the files, no resolved copy kept.
            go = LocalAssetMgr::Instance().InstantiatePrefabOnce(full, key, parent);
            if (!go) {
                madeOnce_.erase(full);
                return nullptr;
            }
        } else {
            if (it == GODic.end()) {
                const nlohmann::json* tmpl = LocalAssetMgr::Instance().Load_Prefab(full);
                if (!tmpl) return nullptr;
                it = GODic.emplace(full, tmpl).first;
            }
            go = engine::Engine::Current().templates().Instantiate(*it->second, key, parent);
        }
        poolKeys_[go] = poolKey;
    }
    go->SetName(key);
    if (reset) {
        go->transform().SetLocalPosition(glm::vec3(0.0f));
        go->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    go->SetActive(true);
    return go;
}

void ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    RecycleInto(poolDic, o, isResetParent);
}

void ObjectPool::RecycleInto(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                             engine::GameObject* o, bool isResetParent) {
    if (!o) return;
    auto known = poolKeys_.find(o);
    auto& idle = dic[known != poolKeys_.end() ? known->second : o->name()];
    // Filed twice, one object would be handed to two users.
    if (std::find(idle.begin(), idle.end(), o) != idle.end()) {
        engine::Log::Error("ObjectPool: " + o->name() + " is already in the pool");
        return;
    }
    idle.push_back(o);
    if (isResetParent && poolTrans) o->transform().SetParent(&poolTrans->transform(), true);
    o->SetActive(false);
}
