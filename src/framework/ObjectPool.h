#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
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
        return GetGO("", NameText(templateName), parent, reset);
    }
    template <class N>
    engine::GameObject* Get(const N& templateName, bool reset) {
        return GetGO("", NameText(templateName), poolTrans, reset);
    }
    template <class N>
    engine::GameObject* Get(std::string_view path, const N& templateName, engine::GameObject* parent,
                            bool reset) {
        return GetGO(path, NameText(templateName), parent, reset);
    }
    template <class N>
    engine::GameObject* Get(std::string_view path, const N& templateName, bool reset) {
        return GetGO(path, NameText(templateName), poolTrans, reset);
    }

    // A template's name as text; a name that already is text is not copied.
    template <class N>
    static decltype(auto) NameText(const N& templateName) {
        if constexpr (std::is_convertible_v<const N&, std::string_view>) {
            return std::string_view(templateName);
        } else {
            return TextOf(templateName);
        }
    }

    // For a user no picture can see (a pop-up in the middle of a fast-forward), which needs no
    // object: an idle one is held back for it instead, so later gets take, or make, what they
    // would have if it had held one. False when none is idle (a get would make one) or the
    // template never was made here.
    bool Lend(std::string_view path, std::string_view name);
    void GiveBack(std::string_view path, std::string_view name);

    void Recycle(engine::GameObject* o, bool isResetParent);
    engine::GameObject* GetTrans() const { return poolTrans; }
    engine::GameObject* PoolTrans() const { return poolTrans; }

    // Typed variants on their own lists.
    template <class T>
    T* GetObj(std::string_view path, std::string_view templateName) {
        engine::GameObject* go = TakeOrMake(allPoolDic, path, templateName, poolTrans, false);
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
    engine::GameObject* GetGO(std::string_view path, std::string_view name, engine::GameObject* parent,
                              bool reset);
    engine::GameObject* TakeOrMake(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                                   std::string_view path, std::string_view name, engine::GameObject* parent,
                                   bool reset);

    // The names a template's objects go by, made once per folder and template: a get builds no text.
    struct Keys {
        std::string full;      // "<folder>/<template>", the template's path
        std::string name;      // "<template>(Clone)", what its objects are named
        std::string pool;      // "<folder>/<template>(Clone)", where idle ones wait
        bool made = false;     // one was made: the template is there
        std::size_t lent = 0;  // idle ones held back for users no picture sees
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using KeysByName = std::unordered_map<std::string, Keys, TextHash, std::equal_to<>>;
    Keys& KeysOf(std::string_view path, std::string_view name);
    std::unordered_map<std::string, KeysByName, TextHash, std::equal_to<>> keys_;
    // Refuses (with an error) an object that is already idle.
    void RecycleInto(std::unordered_map<std::string, std::vector<engine::GameObject*>>& dic,
                     engine::GameObject* o, bool isResetParent);

    // Templates made once already (a second one keeps its resolved tree in GODic).
    std::unordered_set<std::string> madeOnce_;
    // Where each object made here goes back to.
    std::unordered_map<const engine::GameObject*, std::string> poolKeys_;
};
