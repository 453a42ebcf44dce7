/*
 * Fills and drives the panel of one floor: income, level, upgrade price, stars, progress and
 * medal. The constructor looks up the controls once and hooks the two buttons; SetData then binds
 * a floor and draws it, and ClearData unbinds and hides the panel. Refresh recomputes everything
 * from FloorInfo, except the cooldown fill, which FreshCD sets separately. Controls missing from
 * the panel are tolerated, since each use checks for null.
 */
#include "scene/FloorUI.h"

#include "ui/UiClick.h"
#include "ui/economy/ResetFloorWindow.h"

#include <string>

#include "economy/FloorInfo.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/log/Log.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "scene/FloorView.h"
#include "ui/WindowMgr.h"
#include "ui/economy/UpgradeTap.h"

namespace {
engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
    return root ? root->Find(path) : nullptr;
}
}  // namespace

FloorUI::FloorUI(engine::GameObject* panel) : itemGO_(panel), trans_(panel ? &panel->transform() : nullptr) {
    imgBtn = Util::GetChildControl<engine::Image>(panel, "btnUpgrade");
    fillBG = Child(panel, "fillBg");
    imgFill = Util::GetChildControl<engine::Image>(panel, "fillBg/fill");
    imgMedal = Util::GetChildControl<engine::Image>(panel, "level/IconMedal");
    txtCost = Util::GetChildControl<engine::Text>(panel, "btnUpgrade/Text");
    txtLevel = Util::GetChildControl<engine::Text>(panel, "level");
    txtIncome = Util::GetChildControl<engine::Text>(panel, "TextEfficiency");
    startsTR = Child(panel, "stars");
    psCoin = Util::GetChildControl<engine::ParticleSystem>(panel, "btnUpgrade/FX_getCoin2/getcash");
    btnReset = Util::GetChildControl<engine::Button>(panel, "btnReset");
    btnUpgrade = Util::GetChildControl<engine::Button>(panel, "btnUpgrade");
    // Collects the first child of every star, so switching one off leaves its parent in place.
    // Stars without children are skipped and take no index in starList.
    if (startsTR)
        for (const auto& star : startsTR->children())
            if (!star->children().empty()) starList.push_back(star->children().front().get());
    imgCD = Util::GetChildControl<engine::Image>(panel, "Image/iconBG/percent");
    imgMax = Child(panel, "btnMax");
    // Both listeners capture this, so the FloorUI must stay at the same address while they are
    // connected.
    upgradeListener_ = AddClickListener(btnUpgrade, [this] { OnUpgradeClick(); });
    resetListener_ = AddClickListener(btnReset, [this] { OnResetClick(); });
}

void FloorUI::SetData(::FloorView* floorView) {
    FloorView = floorView;
    // The view must have its FloorInfo set before this call, because the panel copies the pointer
    // here.
    FloorInfo = floorView ? floorView->FloorInfo : nullptr;
    if (!FloorInfo) {
        engine::Log::Error("FloorInfo is null!");
        return;
    }
    Refresh();
    // Shown only after Refresh, so the previous floor's values do not appear.
    Util::SetExpandActive(itemGO_, true);
}

void FloorUI::ClearData() {
    FloorView = nullptr;
    FloorInfo = nullptr;
    Util::SetExpandActive(itemGO_, false);
}

void FloorUI::Refresh() {
    if (!FloorInfo) return;
    if (txtIncome) txtIncome->SetText(ToolMgr::ACNum(FloorInfo->GetPerSecondIncome(), false, 3) + "/s");
    if (txtLevel) txtLevel->SetText("Lv" + std::to_string(FloorInfo->Level()));
    // One plan feeds both the price and the button colour, so the two agree.
    LevelBuy plan = FloorInfo->PlanUpgrade(UpgradeTap::Amount());
    if (txtCost) txtCost->SetText(UpgradeTap::PriceText(plan));
    if (imgBtn) imgBtn->color = ToolMgr::HexToColor(plan.CanBuy() ? COLOR_UNLOCK : COLOR_LOCK);
    SetStar();
    if (imgFill) imgFill->fillAmount = FloorInfo->GetStepProgress();
    Util::SetExpandActive(imgMax, FloorInfo->IsMax());
    // At the top level with prestige left, the reset button replaces the stars, the progress bar
    // and the upgrade button. At the top level with prestige used up, those stay and the reset
    // button is hidden. The max mark shows in both cases.
    bool canReset = FloorInfo->IsMax() && !FloorInfo->IsPrestigeMax();
    Util::SetExpandActive(startsTR, !canReset);
    Util::SetExpandActive(fillBG, !canReset);
    Util::SetExpandActive(btnUpgrade ? &btnUpgrade->gameObject() : nullptr, !canReset);
    Util::SetExpandActive(btnReset ? &btnReset->gameObject() : nullptr, canReset);
    int p = FloorInfo->PrestigeLv();
    if (imgMedal) {
        Util::SetExpandActive(&imgMedal->gameObject(), p > 0);
        // Prestige 2 picks the sprite "ranking2"; at 0 the medal is hidden and no sprite is looked
        // up.
        if (p > 0) Util::SetSprite(imgMedal, "ranking" + std::to_string(p), "UI");
    }
}

void FloorUI::SetStar() {
    if (!FloorInfo) return;
    int step = FloorInfo->GetShowStep();
    // Step 3 lights indexes 0 to 2 and turns the rest off; a step beyond the list lights every
    // star.
    for (std::size_t i = 0; i < starList.size(); ++i)
        Util::SetExpandActive(starList[i], step >= static_cast<int>(i) + 1);
}

void FloorUI::FreshCD(float value) {
    if (imgCD) imgCD->fillAmount = value;
}

void FloorUI::OnUpgradeClick() {
    if (!FloorInfo) return;
    // A floor's refused tap has no notice: the button's colour already says it cannot buy.
    UpgradeTap::Celebrate(FloorInfo->TryUpgradeLevels(UpgradeTap::Amount()), psCoin);
}

void FloorUI::OnResetClick() {
    if (!FloorInfo) return;
    WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
    // The click only hands the floor to the window; nothing is reset here.
    if (auto* window = ResetFloorWindow::Instance()) window->SetData(FloorInfo);
}
