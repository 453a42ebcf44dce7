#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "framework/GameVersion.h"
#include "framework/Singleton.h"
#include "game/SaveNotice.h"
#include "platform/routines/Routine.h"

// The entry component of the first scene: start-up, the per-frame order of the managers behind the
// simulation gate, and the save points on focus loss and quit.
class Launch : public SingletonMonoBehavior<Launch> {
public:
    static constexpr std::string_view Version = kGameVersion;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    engine::Routine InitClient();
    void InitLogic();
    void InitView();
    void UpdateView();
    void SaveData();

    // The managers' Init calls in their start-up order, by name; InitLogic runs exactly these.
    struct InitStep {
        std::string_view name;
        std::function<void()> init;
    };
    static const std::vector<InitStep>& InitOrder();

    // Frames in which the simulation behind the gate ran.
    long simulationFrames() const { return simulationFrames_; }
    bool initialized() const { return initialized_; }

private:
    long simulationFrames_ = 0;
    // The simulation ran while focus was away (the background setting): that time is not paid again.
    bool ranWhileAway_ = false;
    SaveNotice saveNotice_;
    bool initialized_ = false;
};
