/*
 * Fills a victim line's upgrade panel from its VictimInfo and passes upgrade clicks on to that
 * model. The constructor finds the controls and adds the click listener; SetData binds a view's
 * model, and ClearData unbinds it, removes the listener and hides the panel. Refresh redraws the
 * panel from the model and does nothing while none is bound.
 */
#include "victims/VictimUI.h"

#include <fmt/format.h>

#include "economy/VictimInfo.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/log/Log.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "ui/UiClick.h"
#include "ui/economy/UpgradeTap.h"
#include "victims/VictimView.h"

VictimUI::VictimUI(engine::GameObject* panel) : ItemGO(panel) {
    if (!ItemGO) return;
    Trans = &ItemGO->transform();
    imgBtn = Util::GetChildControl<engine::Image>(ItemGO, "btnUpgrade");
    imgShadow = Util::GetChildControl<engine::Image>(ItemGO, "btnUpgrade/Shadow");
    fillBG = ItemGO->Find("fillBg");
    imgFill = Util::GetChildControl<engine::Image>(ItemGO, "fillBg/fill");
    imgMedal = ItemGO->Find("level/IconMedal");
    txtCost = Util::GetChildControl<engine::Text>(ItemGO, "btnUpgrade/Text");
    txtLevel = Util::GetChildControl<engine::Text>(ItemGO, "level");
    txtIncome = Util::GetChildControl<engine::Text>(ItemGO, "TextEfficiency");
    startsTR = ItemGO->Find("stars");
    psCoin = Util::GetChildControl<engine::ParticleSystem>(ItemGO, "btnUpgrade/FX_getCoin2/getcash");
    btnReset = Util::GetChildControl<engine::Button>(ItemGO, "btnReset");
    btnUpgrade = Util::GetChildControl<engine::Button>(ItemGO, "btnUpgrade");
    // Collects the first child of each star, which SetStar switches on and off. A star without
    // children is skipped, so those after it move up one index.
    if (startsTR)
        for (auto& star : startsTR->children())
            if (!star->children().empty()) starList.push_back(star->children().front().get());
    imgMax = ItemGO->Find("btnMax");
    upgradeListener_ = AddClickListener(btnUpgrade, [this] { OnUpgradeClick(); });
}

// No scene access here: at shut-down the panel's objects may already be gone. ClearData takes
// the listener off the button.
VictimUI::~VictimUI() = default;

// The leading :: names the class, because inside this class VictimView is the member.
void VictimUI::SetData(::VictimView* view) {
    VictimView = view;
    VictimInfo = view ? view->VictimInfo : nullptr;
    // Without a model, Refresh and clicks do nothing; the panel's visibility is left as it was.
    if (!VictimInfo) {
        engine::Log::Error("VictimInfo is null!");
        return;
    }
    // The constructor's listener serves until ClearData sets the id to 0; only then is a new one
    // added, so one click never upgrades twice.
    if (!upgradeListener_) upgradeListener_ = AddClickListener(btnUpgrade, [this] { OnUpgradeClick(); });
    // Filled before it is shown, so the texts of an earlier model do not appear.
    Refresh();
    if (ItemGO) ItemGO->SetActive(true);
}

void VictimUI::ClearData() {
    // The next line's panel binds its own listener to this button.
    Util::RemoveListener(btnUpgrade, upgradeListener_);
    upgradeListener_ = 0;
    VictimView = nullptr;
    VictimInfo = nullptr;
    if (ItemGO) ItemGO->SetActive(false);
}

void VictimUI::Refresh() {
    if (!VictimInfo) return;
    if (txtIncome) txtIncome->text = fmt::format("{}s/", VictimInfo->productTime);
    if (txtLevel) txtLevel->text = fmt::format("Lv{0}", VictimInfo->Level());
    // Price and colours come from one plan, made for the same UpgradeTap::Amount() that a click
    // asks for.
    LevelBuy plan = VictimInfo->PlanUpgrade(UpgradeTap::Amount());
    if (txtCost) txtCost->text = UpgradeTap::PriceText(plan);
    bool can = plan.CanBuy();
    // Only the colour tells whether the upgrade can be bought; the button stays active and still
    // takes clicks.
    if (imgBtn) imgBtn->color = ToolMgr::HexToColor(can ? COLOR_UNLOCK : COLOR_LOCK);
    if (imgShadow) imgShadow->color = ToolMgr::HexToColor(can ? COLOR_SHADOW_UNLOCK : COLOR_SHADOW_LOCK);
    SetStar();
    if (imgFill) imgFill->fillAmount = VictimInfo->GetStepProgress();
    Util::SetExpandActive(imgMax, VictimInfo->IsMax());
    Util::SetExpandActive(startsTR, true);
    Util::SetExpandActive(fillBG, true);
    Util::SetExpandActive(btnUpgrade ? &btnUpgrade->gameObject() : nullptr, true);
    Util::SetExpandActive(btnReset ? &btnReset->gameObject() : nullptr, false);
    Util::SetExpandActive(imgMedal, false);
}

void VictimUI::SetStar() {
    if (!VictimInfo) return;
    int step = VictimInfo->GetShowStep();
    // A step of 3 switches on indexes 0 to 2 and the rest off. A step of 0 switches all of them
    // off.
    for (std::size_t i = 0; i < starList.size(); ++i)
        Util::SetExpandActive(starList[i], step >= static_cast<int>(i) + 1);
}

void VictimUI::OnUpgradeClick() {
    if (!VictimInfo) return;
    // The outcome of the attempt goes to UpgradeTap::Answer together with the coin effect. This
    // method does not redraw the panel itself; that happens when Refresh is called, for example
    // through VictimView::RefreshUI.
    UpgradeTap::Answer(VictimInfo->TryUpgradeLevels(UpgradeTap::Amount()), psCoin);
}
