#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/Singleton.h"
#include "framework/TextOf.h"

// The pool through which scene views and effects are made and recycled. The pool key of an object
// is its name; objects made here are named template + "(Clone)".
class ObjectPool : public Singleton<ObjectPool> {
public:
    void Init();

    template <class N>
    engine::GameObject* Get(const N& templateName, engine::GameObject* parent, bool reset) {
        return GetGO("", TextOf(templateName), parent, reset);
    }
    template <class N>
    engine::GameObject* Get(const N& templateName, bool reset) {
        return GetGO("", TextOf(templateName), poolTrans, reset);
    }
    template <class N>
    engine::GameObject* Get(std::string_view path, const N& templateName, engine::GameObject* parent,
                            bool reset) {
        return GetGO(path, TextOf(templateName), parent, reset);
    }
    template <class N>
    engine::GameObject* Get(std::string_view path, const N& templateName, bool reset) {
        return GetGO(path, TextOf(templateName), poolTrans, reset);
    }

    void Recycle(engine::GameObject* o, bool isResetParent);
    engine::GameObject* GetTrans() const { return poolTrans; }
    engine::GameObject* PoolTrans() const { return poolTrans; }

    // Typed variants on their own lists.
    template <class T>
    T* GetObj(std::string_view path, std::string_view templateName) {
        engine::GameObject* go = TakeOrMake(allPoolDic, path, std::string(templateName), poolTrans, false);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    void RecycleObj(T* obj) {
        if (obj) RecycleInto(allPoolDic, &obj->gameObject(), true);
    }

    void Clear() { allPoolDic.clear(); }

    // Idle objects by pool key: "<folder>/<template>(Clone)" for objects made here, else the name.
    std::unordered_map<std::string, std::vector<engine::GameObject*>> poolDic;
    std::unordered_map<std::string, const nlohmann::json*> GODic;
    std::unordered_map<std::string, std::vector<engine::GameObject*>> allPoolDic;
    engine::GameObject* poolTrans = nullptr;

private:
    engine::GameObject* GetGO(std::string_view path, const std::string& name, engine::GameObject* parent,
                              bool reset);
    engine::GameObject* TakeOrMake(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                                   std::string_view path, const std::string& name, engine::GameObject* parent,
                                   bool reset);
    // Refuses (with an error) an object that is already idle.
    void RecycleInto(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                     engine::GameObject* o, bool isResetParent);

    // Templates made once already (a second one keeps its resolved tree in GODic).
    std::unordered_set<std::string> madeOnce_;
    // Where each object made here goes back to.
    std::unordered_map<const engine::GameObject*, std::string> poolKeys_;
};
