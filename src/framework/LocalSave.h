#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Serialization.h"
#include "framework/TextOf.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

// The game's only access to the preferences store. Booleans are stored as 1 and 0; lists as the
// JSON of Serialization<T>; keys given as values use their text form (an enumeration's name).
class LocalSave {
public:
    // A value stored with another kind is read when it converts exactly (a whole-number float or
    // text for an int, a number for a text), with a warning; otherwise it is refused with an error
    // and the read gives the default.
    static int GetInt(std::string_view key, int defaultValue);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static int GetInt(const T& obj,
                                                                                   int defaultValue) {
        return GetInt(TextOf(obj), defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void SetInt(const T& obj, int value) {
        SetInt(TextOf(obj), value);
    }

    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

    // Only a stored 1 reads as true.
    static bool GetBool(std::string_view key, bool defaultValue) {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }

    // Missing or empty: an empty list. Text that is not the list's JSON logs an error and also reads
    // as empty; the stored text is left as it is.
    template <class T>
    static std::vector<T> GetList(std::string_view key) {
        std::string text = GetString(key, "");
        if (text.empty()) return {};
        try {
            return nlohmann::json::parse(text).get<Serialization<T>>().target;
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("LocalSave list " + std::string(key) +
                               " unreadable: " + engine::Log::Excerpt(e.what(), 160));
            return {};
        }
    }
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        SetString(key, nlohmann::json(Serialization<T>(list)).dump());
    }

    static void SaveAll() { Store().Save(); }
    static void DeleteAll() { Store().DeleteAll(); }

private:
    static engine::PrefsStore& Store() { return engine::Engine::Current().prefs(); }
};
