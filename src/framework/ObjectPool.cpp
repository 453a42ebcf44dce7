#include "framework/ObjectPool.h"

#include "refdata/LocalAssetMgr.h"

void ObjectPool::Init() { poolTrans = engine::Engine::Current().scene().Create("Pool"); }

engine::GameObject* ObjectPool::GetGO(std::string_view path, const std::string& name, engine::GameObject* parent,
                                      bool reset) {
    return TakeOrMake(poolDic, path, name, parent, reset);
}

engine::GameObject* ObjectPool::TakeOrMake(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                                           std::string_view path, const std::string& name,
                                           engine::GameObject* parent, bool reset) {
    std::string key = name + "(Clone)";
    engine::GameObject* go = nullptr;
    auto& idle = dic[key];
    while (!idle.empty() && !go) {
        go = idle.front();
        idle.erase(idle.begin());
        if (go->destroyed()) go = nullptr;  // destroyed while idle: make a new one
    }
    if (go) {
        go->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    } else {
        auto it = GODic.find(name);
        if (it == GODic.end()) {
            std::string full = path.empty() ? name : std::string(path) + "/" + name;
            const nlohmann::json* tmpl = LocalAssetMgr::Instance().Load_Prefab(full);
            if (!tmpl) return nullptr;
            it = GODic.emplace(name, tmpl).first;
        }
        go = engine::Engine::Current().templates().Instantiate(*it->second, key, parent);
    }
    go->SetName(key);
    if (reset) {
        go->transform().SetLocalPosition(glm::vec3(0.0f));
        go->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    go->SetActive(true);
    return go;
}

void ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) { RecycleInto(poolDic, o, isResetParent); }

void ObjectPool::RecycleInto(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                             engine::GameObject* o, bool isResetParent) {
    if (!o) return;
    dic[o->name()].push_back(o);
    if (isResetParent && poolTrans) o->transform().SetParent(&poolTrans->transform(), true);
    o->SetActive(false);
}
