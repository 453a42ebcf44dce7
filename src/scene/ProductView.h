#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "economy/ItemState.h"
#include "platform/tween/Tween.h"
#include "refdata/RefEnums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FloorInfo;
class ProductInfo;

// One product on a floor's conveyor. The model advances its progress; the view only places
// itself between the conveyor's two ends from it, so the picture always matches the model.
class ProductView {
public:
    ProductView(engine::GameObject* itemGO, ::ProductType type);
    // Its tween calls back into it: kept in one place (the floor view holds it by pointer).
    ProductView(const ProductView&) = delete;
    ProductView& operator=(const ProductView&) = delete;

    void SetData(::ProductInfo* info, engine::Transform* startPoint, engine::Transform* targetPoint);
    void ClearData();
    void Refresh();
    void Update();
    void SetPos();
    void Complete();

    engine::GameObject* ItemGO() const { return itemGO_; }
    engine::Transform* Trans() const { return trans_; }

    std::string SID;
    ::FloorInfo* FloorInfo = nullptr;
    ::ProductInfo* ProductInfo = nullptr;
    ItemState State = ItemState::None;
    ::ProductType ProductType;
    engine::Transform* startPoint = nullptr;
    engine::Transform* targetPoint = nullptr;
    engine::TweenPtr scaleTW;

    static constexpr float kGrowTime = 0.5f;

private:
    engine::GameObject* itemGO_;
    engine::Transform* trans_;
    glm::vec3 localStart_{0.0f};
    glm::vec3 localTarget_{0.0f};
    // An egg's turn as the first one wrote it: a view used again that still holds it, bit for bit,
    // needs no new turn.
    std::optional<glm::quat> eggTurn_;
};
