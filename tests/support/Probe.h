/*
 * Appends a line such as "cow.Update" to a shared journal for each hook it overrides, so tests can
 * check the order across several objects.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// A component that writes down every hook it receives.
class Probe : public engine::Component {
public:
    // Not owned: the test points it at its own vector and must reset it before that vector dies.
    // While null, no lines are written but updates still counts.
    static inline std::vector<std::string>* journal = nullptr;

    std::string label;
    int updates = 0;

    void Load(const nlohmann::json& p) override { label = p.value("label", ""); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // An empty label falls back to the object's name.
    void Note(const char* hook) {
        if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + "." + hook);
    }
};
