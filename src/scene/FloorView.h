#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "economy/IFloorView.h"
#include "economy/ItemState.h"
#include "platform/tween/Tween.h"
#include "refdata/RefEnums.h"
#include "scene/FloorUI.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class FloorInfo;
class FxEarnProxy;
class ProductInfo;
class ProductView;
class TriggerProxy;

// The scene view of one open floor: placed at its slot of the factory, its panel, the products on
// its conveyor, the earnings pop-ups, and the worker ("Monster") that strikes the victims running
// past. An attack starts when a victim enters the worker's trigger after the floor's cool-down;
// the clip's events open and close the strike window, and a victim touching the hand inside it is
// struck once and the floor earns.
class FloorView final : public IFloorView {
public:
    static constexpr int HIDE_ANIM_LEVEL = 15;
    // Beyond its life, the time a pop-up may still be seen (its timer ends a frame late at most).
    static constexpr double kUnseenMargin = 1.0;
    static constexpr std::string_view ATTACK1 = "attack1";
    static constexpr std::string_view ATTACK2 = "attack2";
    static constexpr std::string_view VICTIM_TAG = "Victim";
    // Per floor number 1..10: 1 picks "attack2", 0 "attack1".
    static constexpr std::array<int, 10> animIndex = {0, 0, 1, 0, 1, 0, 1, 0, 1, 1};

    FloorView(engine::GameObject* itemGO, ::FactoryType animalType);
    ~FloorView() override;
    FloorView(const FloorView&) = delete;
    FloorView& operator=(const FloorView&) = delete;

    void SetData(::FloorInfo* floorInfo, float heigh);
    void ClearData();
    // The first refresh after SetData, then the products' places when a picture is due; a frame
    // that draws nothing and has no refresh waiting needs no call (RefreshPending).
    void Update();
    bool RefreshPending() const { return refreshFrame_ >= 0; }
    void Refresh();
    void RefreshUI();
    void RefreshAnimSpeed();
    void RefreshProductView();
    void ProductComplete(ProductInfo* productInfo);
    void ShowEarn(double gain);
    void HideEarn(FxEarnProxy* proxy);
    void StartAttack(bool attack);
    void CreateAnimal() {}
    void ShowStepModel() {}

    // IFloorView
    void OnUpgrade() override;
    void FreshCD(float value) override;

    engine::GameObject* ItemGO() const { return itemGO_; }
    engine::Transform* Trans() const { return trans_; }
    ::FactoryType AnimalType() const { return animalType_; }

    ::FloorInfo* FloorInfo = nullptr;
    ItemState State = ItemState::None;
    std::unique_ptr<::FloorUI> floorUI;
    engine::Transform* startPoint = nullptr;
    engine::Transform* targetPoint = nullptr;
    engine::GameObject* productsTR = nullptr;
    engine::GameObject* animal = nullptr;
    engine::Animator* animAnimal = nullptr;
    engine::GameObject* animEarn = nullptr;
    std::vector<FxEarnProxy*> earnProxyList;
    // The life timers of pop-ups no picture could see, each holding a pool object back.
    std::map<std::uint64_t, engine::TweenPtr> unseenEarns_;
    std::uint64_t unseenEarnCount_ = 0;
    // The views of the products on the belt (a few at a time), by their model.
    std::vector<std::pair<ProductInfo*, ProductView*>> productDic;
    std::vector<ProductView*> productUseList;
    std::vector<ProductView*> productWaitList;
    engine::ParticleSystem* upgradeFX = nullptr;
    engine::ParticleSystem* hitFX = nullptr;  // "TargetPoint/hitFX": a product arriving
    engine::Animator* anim = nullptr;
    TriggerProxy* triggerProxy = nullptr;
    engine::GameObject* monster = nullptr;
    engine::GameObject* hand = nullptr;
    bool isAttack = false;
    std::vector<engine::Transform*> vicList;
    engine::GameObject* windFX = nullptr;

private:
    void OnMonsterTriggerEnter(engine::Collider& other);
    void OnMonsterTriggerExit(engine::Collider& other);
    void OnHandTriggerEnter(engine::Collider& other);

    engine::GameObject* itemGO_;
    engine::Transform* trans_;
    ::FactoryType animalType_;
    std::vector<std::unique_ptr<ProductView>> products_;  // every product view made, for the run
    TriggerProxy* handProxy_ = nullptr;
    long refreshFrame_ = -1;  // the frame of the refresh that follows SetData
    std::vector<std::pair<ProductInfo*, ProductView*>>::iterator FindProduct(const ProductInfo* model);
};
