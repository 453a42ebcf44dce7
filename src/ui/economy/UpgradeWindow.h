#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "refdata/RefEnums.h"
#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"
#include "ui/economy/UpgradePanelProxy.h"

namespace engine {
class Button;
}

// The research list: cash-priced Common research and diamond-priced Epic research on two tabs.
// The tab chosen last is shown again at the next opening.
class UpgradeWindow final : public BaseWindowWrapper<UpgradeWindow> {
public:
    void ChangeUpgradeType(::UpgradeType type);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnGoldChange(const Payload& objs);
    void OnDiamondChange(const Payload& objs);
    void OnResearchRefresh(const Payload& objs);

    engine::Button* btnClose = nullptr;
    std::unique_ptr<UpgradePanelProxy> common;
    std::unique_ptr<UpgradePanelProxy> epic;
    ::UpgradeType upgradeType = ::UpgradeType::Common;

private:
    ButtonHandlers buttons_;
    std::vector<Send::Subscription> subs_;
};
