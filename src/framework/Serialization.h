/*
 * Wraps lists and insertion-ordered maps so that nlohmann::json can store and read them through
 * the to_json and from_json friends. One type argument selects the list form, two the map form,
 * which is written as two parallel arrays because a plain JSON object would not keep the order.
 */
#pragma once

#include <tsl/ordered_map.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

template <class... Ts>
struct Serialization;

// A list as stored JSON: {"target":[...]}.
template <class T>
struct Serialization<T> {
    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        j = nlohmann::json{{"target", s.target}};
    }
    // A missing "target" throws.
    friend void from_json(const nlohmann::json& j, Serialization& s) { j.at("target").get_to(s.target); }
};

// A map as stored JSON: {"keys":[...],"values":[...]}, pairs in the map's order.
template <class TKey, class TValue>
struct Serialization<TKey, TValue> {
    std::vector<TKey> keys;
    std::vector<TValue> values;
    tsl::ordered_map<TKey, TValue> target;

    Serialization() = default;
    explicit Serialization(tsl::ordered_map<TKey, TValue> map) : target(std::move(map)) {}
    const tsl::ordered_map<TKey, TValue>& ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // Extra entries of the longer list are dropped, and a repeated key keeps its first value: keys
    // a, a with values 1, 2, 3 give only a = 1.
    void OnAfterDeserialize() {
        target.clear();
        std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) target.insert({keys[i], values[i]});
    }

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        // The map is const here, so the two lists are filled in a copy.
        Serialization copy = s;
        copy.OnBeforeSerialize();
        j = nlohmann::json{{"keys", copy.keys}, {"values", copy.values}};
    }
    friend void from_json(const nlohmann::json& j, Serialization& s) {
        // If either list is missing this throws before target is rebuilt.
        j.at("keys").get_to(s.keys);
        j.at("values").get_to(s.values);
        s.OnAfterDeserialize();
    }
};
