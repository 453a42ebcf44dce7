#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class Image;
}

// One coin of the coin burst: it springs out to a random point on a circle around where it was
// spawned, then flies to the counter at `speed` units per second and goes back to the pool.
// Touching it while it waits sends it on at once.
class FxCoinProxy : public engine::Component, public engine::PointerHandler {
public:
    void OnDestroy() override;

    void SetData(const std::string& _iconStr);
    void Spawn(glm::vec3 spawnPos, glm::vec3 targetPos, float radius, float size);
    void Collect();
    void ClearData();
    void PointerEnter(const engine::PointerEvent& eventData);

    // A finger landing on the coin is the touch that enters it.
    bool WantsClick() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override { PointerEnter(e); }

    engine::Image* imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    engine::TweenPtr tweener;
    bool canCollect = false;
    float speed = 5.0f;
    // Scene units per unit of radius and speed: a coin of the UI flies in canvas units.
    float unit = 1.0f;

    static constexpr float kBurstSecondsPerUnit = 0.5f;

private:
    void KillTween();
};
