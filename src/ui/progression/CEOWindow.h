#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Send.h"
#include "ui/BaseWindow.h"
#include "ui/progression/CEOView.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The roster of managers and the random hire.
class CEOWindow final : public BaseWindowWrapper<CEOWindow> {
public:
    static constexpr std::string_view kPrefabPath = "Root/BG/CEOBG/CEOS/CEO";

    // The price of the next random hire as the hire button shows it: "Free" for the first.
    static std::string HireCostText();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshList();
    void OnHireClick();
    void OnCEOUpgrade(const Payload& objs);

    engine::Button* btnClose = nullptr;
    engine::GameObject* hire = nullptr;
    engine::Text* txtHireCost = nullptr;
    engine::Button* btnHire = nullptr;
    engine::GameObject* viewPrefab = nullptr;
    std::vector<std::unique_ptr<CEOView>> viewList;

private:
    int closeListener_ = 0;
    int hireListener_ = 0;
    Send::Subscription ceoUpgradeSub_;
};
