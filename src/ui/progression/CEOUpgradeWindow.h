#pragma once

#include <glm/vec4.hpp>

#include "framework/Send.h"
#include "ui/BaseWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CEOInfo;

// One hired manager: its level, skills and level-up.
class CEOUpgradeWindow final : public BaseWindowWrapper<CEOUpgradeWindow> {
public:
    // Called after the window is opened.
    void SetData(CEOInfo* info);
    void Refresh();
    void OnUpgradeClick();

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCEOUpgrade(const Payload& objs);

    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtSkillDesc = nullptr;
    engine::Button* btnHire = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtLv = nullptr;
    CEOInfo* ceoInfo = nullptr;

private:
    // The level-up button greys out at the top level.
    static constexpr glm::vec4 kMaxColor{0.61f, 0.58f, 0.54f, 1.0f};
    glm::vec4 hireColor_{1.0f};
    int closeListener_ = 0;
    int upgradeListener_ = 0;
    Send::Subscription ceoUpgradeSub_;
};
