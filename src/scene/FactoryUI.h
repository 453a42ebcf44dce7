#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "ui/PayPaint.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class FactoryInfo;
class FactoryView;
class FloorInfo;

// The world-space unlock panel of a factory ("FactoryUI"): it offers the first floor that is not
// open yet, either for its price ("Lock") or, while its construction runs, with the countdown and
// the diamond and ad skips ("TimeLock").
class FactoryUI {
public:
    // A price the player cannot pay yet: the button keeps its place and its tip, greyed.

    explicit FactoryUI(engine::GameObject* panel);
    FactoryUI(const FactoryUI&) = delete;
    FactoryUI& operator=(const FactoryUI&) = delete;

    void SetData(::FactoryView* factoryView);
    void ClearData();
    void RefreshUI();
    void RefreshUnlock();
    void OnUnlockClick();
    void OnBuildingUnlockClick();
    void OnADClick();
    void OnSkipClick();
    void SuccessAD();

    // "1:02:05": whole hours (days included), then minutes and seconds of two digits.
    static std::string TimeText(double seconds);
    // The price text, or "Free" when it is not above 0.
    static std::string CostText(double cost);

    engine::GameObject* ItemGO() const { return itemGO_; }
    engine::Transform* Trans() const { return trans_; }

    ::FactoryView* FactoryView = nullptr;
    ::FactoryInfo* FactoryInfo = nullptr;
    ::FloorInfo* FloorInfo = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtSkipCost = nullptr;
    engine::Text* txtBuildingCost = nullptr;
    engine::Button* btnUnlock = nullptr;
    engine::GameObject* Lock = nullptr;
    engine::GameObject* TimeLock = nullptr;
    engine::GameObject* BuildingPermit = nullptr;
    engine::GameObject* BuildingPermitPending = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnSkip = nullptr;
    engine::Button* btnBuilding = nullptr;

private:
    // Re-reads the offered floor; false (panel hidden) when there is none to offer.
    bool ReadOffer();
    void TryUnlock();
    static void ShowTip(const std::string& text);

    engine::GameObject* itemGO_;
    engine::Transform* trans_;
    PayPaint unlockPaint_, buildingPaint_, skipPaint_;
};
