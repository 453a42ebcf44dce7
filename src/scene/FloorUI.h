#pragma once

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class FloorInfo;
class FloorView;

// The world-space panel of an open floor ("productLineUI"): income per second, level, the upgrade
// button with its price, the step stars and bar, the prestige medal, and the reset button that
// replaces them at maximum level.
class FloorUI {
public:
    static constexpr std::string_view COLOR_UNLOCK = "#58C3FFFF";
    static constexpr std::string_view COLOR_LOCK = "#0080C8FF";

    explicit FloorUI(engine::GameObject* panel);
    FloorUI(const FloorUI&) = delete;
    FloorUI& operator=(const FloorUI&) = delete;

    void SetData(::FloorView* floorView);
    void ClearData();
    void Refresh();
    void SetStar();
    void FreshCD(float value);
    void OnUpgradeClick();
    void OnResetClick();

    engine::GameObject* ItemGO() const { return itemGO_; }
    engine::Transform* Trans() const { return trans_; }

    ::FloorView* FloorView = nullptr;
    ::FloorInfo* FloorInfo = nullptr;
    engine::Image* imgBtn = nullptr;
    engine::GameObject* fillBG = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Image* imgMedal = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtIncome = nullptr;
    engine::GameObject* startsTR = nullptr;
    engine::ParticleSystem* psCoin = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Button* btnUpgrade = nullptr;
    std::vector<engine::GameObject*> starList;
    engine::Image* imgCD = nullptr;
    engine::GameObject* imgMax = nullptr;

private:
    engine::GameObject* itemGO_;
    engine::Transform* trans_;
    int upgradeListener_ = 0;
    int resetListener_ = 0;
};
