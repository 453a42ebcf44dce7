#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "economy/ItemState.h"
#include "platform/tween/Tween.h"
#include "scene/FactoryUI.h"
#include "victims/FXType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FactoryInfo;
class FloorInfo;
class FloorView;
class VictimView;

// The scene view of one factory: its floors (recycled per animal type through a spare list), its
// victim line, the effects holder and the unlock panel. Slides in and out sideways when the player
// changes factory.
class FactoryView {
public:
    static constexpr float offsetPosX = 25.0f;
    static constexpr float time = 0.25f;
    static constexpr glm::vec3 startPos{-4.092864f, 0.4120026f, 9.712108f};
    static constexpr float kFxLifeTime = 5.0f;

    explicit FactoryView(engine::GameObject* itemGO);
    ~FactoryView();
    FactoryView(const FactoryView&) = delete;
    FactoryView& operator=(const FactoryView&) = delete;

    void SetData(::FactoryInfo* factoryInfo, bool showAnim, bool isRight, std::function<void()> action);
    void ClearData();
    void Update();
    void RefreshSpeed();
    void RefreshFloor();
    void RefreshUI();
    void RefreshUnlock();
    void RefreshIncome() {}
    void RefreshCollectCoin() {}
    void CreateFloorView();
    void HideFloorView(int FloorID);
    void Show(bool anim, bool right, std::function<void()> action);
    void HideFactoryView(bool anim, bool right);
    void StartAttack(engine::Transform* floor, bool attack);
    void GetFX(::FXType fXType, engine::Transform* target);
    ::FloorView* GetFloorViewWithID(int floorID) const;
    ::FloorView* GetFloorViewWithInfo(const ::FloorInfo* floorInfo) const;

    engine::GameObject* ItemGO() const { return itemGO_; }
    engine::Transform* Trans() const { return trans_; }
    ::FactoryUI& FactoryUI() { return *factoryUI_; }
    // Every floor view made for this factory, in use or spare.
    std::size_t FloorViewCount() const { return floorViews_.size(); }

    ::FactoryInfo* FactoryInfo = nullptr;
    ItemState State = ItemState::None;
    engine::GameObject* FloorParent = nullptr;
    engine::TweenPtr moveTW;
    std::map<int, ::FloorView*> floorViewDic;
    std::vector<::FloorView*> floorViewList;
    engine::GameObject* victim = nullptr;
    // The victim line's view, made anew by each SetData.
    std::unique_ptr<::VictimView> victimView;
    engine::GameObject* FX = nullptr;

private:
    void KillMove();
    // The in-use views of floorViewDic in its order, walked every frame instead of the tree.
    void ListFloorViews();

    engine::GameObject* itemGO_;
    engine::Transform* trans_;
    std::unique_ptr<::FactoryUI> factoryUI_;
    std::vector<std::unique_ptr<::FloorView>> floorViews_;  // owner of every floor view
    std::vector<::FloorView*> shownFloors_;                 // floorViewDic's views, in its order
};
