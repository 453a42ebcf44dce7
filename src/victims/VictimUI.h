/*
 * Declares the panel object that shows a victim line's model and takes the taps that upgrade it.
 * SetData must bind a view with a model before Refresh, SetStar or a tap has any effect; ClearData
 * unbinds it and hides the panel. The scene pointers are borrowed, and destruction only takes back
 * the button listener.
 */
#pragma once

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class VictimInfo;
class VictimView;

// The victim line's world-space upgrade panel ("productLineUI_victim"): level, spawn interval,
// upgrade price, stars and the step bar.
class VictimUI {
public:
    static constexpr const char* COLOR_UNLOCK = "#58C3FFFF";
    static constexpr const char* COLOR_LOCK = "#0080C8FF";
    static constexpr const char* COLOR_SHADOW_UNLOCK = "#00A6E5";
    static constexpr const char* COLOR_SHADOW_LOCK = "#005E93";

    explicit VictimUI(engine::GameObject* panel);
    ~VictimUI();
    // A copy would remove the same listener a second time.
    VictimUI(const VictimUI&) = delete;
    VictimUI& operator=(const VictimUI&) = delete;

    void SetData(::VictimView* view);
    void ClearData();
    void Refresh();
    void SetStar();
    void OnUpgradeClick();

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    ::VictimView* VictimView = nullptr;
    ::VictimInfo* VictimInfo = nullptr;
    engine::Image* imgBtn = nullptr;
    engine::Image* imgShadow = nullptr;
    engine::GameObject* fillBG = nullptr;
    engine::Image* imgFill = nullptr;
    engine::GameObject* imgMedal = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtIncome = nullptr;
    engine::GameObject* startsTR = nullptr;
    engine::ParticleSystem* psCoin = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Button* btnUpgrade = nullptr;
    // First child of each star holder, in scene order; SetStar switches them by index.
    std::vector<engine::GameObject*> starList;
    engine::GameObject* imgMax = nullptr;

private:
    // Handle from Util::AddListener, needed to remove the listener again.
    int upgradeListener_ = 0;
};
