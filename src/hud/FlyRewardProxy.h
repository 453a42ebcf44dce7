#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "framework/Send.h"
#include "platform/tween/Tween.h"
#include "progression/FlyReward.h"
#include "ui/ChildBinder.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

// The flying reward ("Root/FlyReward"): now and then it drifts in, swings from side to side and
// leaves after 30 s; a tap offers its prize (free cash, a speed boost or auto-collect).
//
// Its positions are in flight units (x right, y up, z the depth of the path points): the main
// window's centre is 0, one unit is kUnit canvas units.
class FlyRewardProxy {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float Z_POS = 99.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    static constexpr float kUnit = 120.0f;

    explicit FlyRewardProxy(const ChildBinder& at);
    ~FlyRewardProxy();
    FlyRewardProxy(const FlyRewardProxy&) = delete;
    FlyRewardProxy& operator=(const FlyRewardProxy&) = delete;

    void OnOpen();
    void OnClose();
    // Every frame from the main window.
    void Update();

    void OnShowFlyReward(const Payload& objs);
    void OnRewardClick();
    void Hide();
    void Reset();
    void RepeMove();
    void RandomPos();
    std::vector<glm::vec3> GetMovePath(glm::vec3 start, glm::vec3 end, int n) const;
    // The object's place in flight units.
    glm::vec3 position() const;

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    int dir = 1;
    float startTime = 0;
    engine::Button* btnReward = nullptr;
    glm::vec3 offsetPos{0.0f, -1.0f, 0.0f};
    glm::vec3 spawnPos = glm::vec3(4.0f, 0.0f, 99.0f) + offsetPos;
    glm::vec3 repePos = glm::vec3(2.0f, 3.0f, 99.0f) + offsetPos;
    engine::TweenPtr moveTW;
    engine::TweenPtr repeTW;
    bool isRecycle = false;
    engine::TweenPtr coDelay;
    double reward = 0;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<engine::GameObject*> rewardModelList;
    std::vector<glm::vec3> posList;

private:
    void StopAll();
    void SetPosition(glm::vec3 p);
    void FlyOut();
    static float Now();
    int listener_ = 0;
    Send::Subscription showSub_;
};
