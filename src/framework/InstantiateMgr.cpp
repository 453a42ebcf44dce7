/*
 * Keeps idle objects in one list per template name: GetFromObjectPool tops a list up and takes
 * from its front, and RecoveryObject hides an object and appends it again. Init copies
 * ObjectPool's root, so ObjectPool has to be initialised first.
 */
#include "framework/InstantiateMgr.h"

#include "framework/LocalAssetMgr.h"
#include "framework/ObjectPool.h"

void InstantiateMgr::Init() {
    poolTF = ObjectPool::Instance().poolTrans;
}

engine::GameObject* InstantiateMgr::GetObject(std::string_view path, std::string_view templateName,
                                              glm::vec3 spawnPos) {
    // RecoveryObject relies on this seven-character "(Clone)" ending to find the list again.
    engine::GameObject* go = LocalAssetMgr::Instance().InstantiatePrefabOnce(
        std::string(path) + "/" + std::string(templateName), std::string(templateName) + "(Clone)", nullptr);
    if (!go) return nullptr;
    go->transform().SetPosition(spawnPos);
    go->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return go;
}

std::vector<engine::GameObject*>& InstantiateMgr::ListOf(std::string_view name) {
    auto it = ObjectPoolDic.find(name);
    if (it == ObjectPoolDic.end())
        it = ObjectPoolDic.emplace(std::string(name), std::vector<engine::GameObject*>{}).first;
    return it->second;
}

void InstantiateMgr::FillObjectPool(std::string_view path, std::string_view name) {
    for (int i = 0; i < Num; ++i) {
        engine::GameObject* go = GetObject(path, name);
        if (!go) return;
        ListOf(name).push_back(go);
        if (poolTF) go->transform().SetParent(&poolTF->transform(), true);
        go->SetActive(false);
    }
}

engine::GameObject* InstantiateMgr::GetFromObjectPool(std::string_view path, std::string_view name) {
    auto it = ObjectPoolDic.find(name);
    // Topping up happens before the last object goes: with Num at 1, a list of one grows to two
    // and keeps one.
    if (it == ObjectPoolDic.end() || it->second.size() <= 1) FillObjectPool(path, name);
    // Looked up afresh because `it` may still be the end iterator from before the fill.
    auto& list = ListOf(name);
    if (list.empty()) return nullptr;
    engine::GameObject* go = list.front();
    list.erase(list.begin());
    return go;
}

void InstantiateMgr::RecoveryObject(engine::GameObject* go) {
    if (!go) return;
    std::string_view n = go->name();
    // "Cat(Clone)" returns to list "Cat"; the ending is cut by length, not compared.
    ListOf(n.size() >= 7 ? n.substr(0, n.size() - 7) : std::string_view()).push_back(go);
    go->SetActive(false);
    if (poolTF) go->transform().SetParent(&poolTF->transform(), true);
}
