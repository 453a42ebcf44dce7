/*
 * Hands out scene objects by template, reusing idle ones before making new ones, and files them
 * again when they are recycled. TakeOrMake and RecycleInto do the work on whichever dictionary
 * they are given, so the typed variants keep separate idle lists but share the template caches.
 * KeysOf supplies the names for a folder and template, and poolKeys_ remembers where each made
 * object returns. Init must run before recycled objects can be moved under the pool's parent.
 */
#include "framework/ObjectPool.h"

#include <algorithm>

#include "framework/LocalAssetMgr.h"
#include "platform/log/Log.h"

void ObjectPool::Init() {
    poolTrans = engine::Engine::Current().scene().Create("Pool");
}

engine::GameObject* ObjectPool::GetGO(std::string_view path, std::string_view name,
                                      engine::GameObject* parent, bool reset) {
    return TakeOrMake(poolDic, path, name, parent, reset);
}

engine::GameObject* ObjectPool::TakeOrMake(
    std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic, std::string_view path,
    std::string_view name, engine::GameObject* parent, bool reset) {
    // Templates of one name may sit in several folders (a floor per animal): the folder is part of
    // the key, so each folder's objects come back only for that folder.
    Keys& keys = KeysOf(path, name);
    const std::string& full = keys.full;
    const std::string& key = keys.name;
    const std::string& poolKey = keys.pool;
    engine::GameObject* go = nullptr;
    auto& idle = dic[poolKey];
    // The ones lent out stay: their users would still hold them.
    std::size_t keep = &dic == &poolDic ? keys.lent : 0;
    // Oldest first, passing over destroyed ones. With three idle and one lent, two gets reuse an
    // object and the third makes a new one.
    while (idle.size() > keep && !go) {
        go = idle.front();
        idle.erase(idle.begin());
        if (go->destroyed()) go = nullptr;  // destroyed while idle: make a new one
    }
    if (go) {
        go->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    } else {
        auto it = GODic.find(full);
        // The first make of a template takes this branch, the second loads its tree into GODic,
        // and later ones find it there.
        if (it == GODic.end() && madeOnce_.insert(full).second) {
            // Most templates (each floor) are made once: built from the files, no resolved copy kept.
            go = LocalAssetMgr::Instance().InstantiatePrefabOnce(full, key, parent);
            if (!go) {
                // Forget the failed try, or the next get would take the branch for a second make.
                madeOnce_.erase(full);
                return nullptr;
            }
        } else {
            if (it == GODic.end()) {
                const nlohmann::json* tmpl = LocalAssetMgr::Instance().Load_Prefab(full);
                if (!tmpl) return nullptr;
                // Only the pointer is kept, so the loaded tree must outlive its entry here.
                it = GODic.emplace(full, tmpl).first;
            }
            go = engine::Engine::Current().templates().Instantiate(*it->second, key, parent);
        }
        poolKeys_[go] = poolKey;
        keys.made = true;
    }
    // A user may have renamed the object while it was out.
    if (go->name() != key) go->SetName(key);
    if (reset) {
        go->transform().SetLocalPosition(glm::vec3(0.0f));
        go->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    go->SetActive(true);
    return go;
}

// For "ui" and "Coin" this gives "ui/Coin", "Coin(Clone)" and "ui/Coin(Clone)". Callers may hold
// the reference across later inserts: unordered_map does not move its elements, and no entry is
// erased.
ObjectPool::Keys& ObjectPool::KeysOf(std::string_view path, std::string_view name) {
    auto folder = keys_.find(path);
    if (folder == keys_.end()) folder = keys_.emplace(std::string(path), KeysByName{}).first;
    auto found = folder->second.find(name);
    if (found != folder->second.end()) return found->second;
    std::string full = path.empty() ? std::string(name) : std::string(path) + "/" + std::string(name);
    Keys keys{full, std::string(name) + "(Clone)", full + "(Clone)"};
    return folder->second.emplace(std::string(name), std::move(keys)).first->second;
}

bool ObjectPool::Lend(std::string_view path, std::string_view name) {
    Keys& keys = KeysOf(path, name);
    if (!keys.made) return false;
    auto it = poolDic.find(keys.pool);
    if (it == poolDic.end()) return false;
    auto live = std::count_if(it->second.begin(), it->second.end(),
                              [](const engine::GameObject* o) { return !o->destroyed(); });
    // With one live idle object and one already lent, nothing is left to hold back.
    if (static_cast<std::size_t>(live) <= keys.lent) return false;
    ++keys.lent;
    return true;
}

void ObjectPool::GiveBack(std::string_view path, std::string_view name) {
    Keys& keys = KeysOf(path, name);
    // The count is unsigned: going below zero would wrap to a huge value, and TakeOrMake would
    // then reuse nothing.
    if (keys.lent > 0) --keys.lent;
}

void ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    RecycleInto(poolDic, o, isResetParent);
}

void ObjectPool::RecycleInto(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                             engine::GameObject* o, bool isResetParent) {
    if (!o) return;
    auto known = poolKeys_.find(o);
    // An object made here returns to its own list even if it was renamed; one from elsewhere is
    // filed under its current name.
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
