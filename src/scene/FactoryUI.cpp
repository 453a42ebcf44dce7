/*
 * Drives the unlock panel from the state of the floor that the factory currently offers. SetData
 * attaches a factory and fills the panel, RefreshUI places it and picks the price or construction
 * half, and RefreshUnlock updates the construction half alone. Clicks check what the player can
 * afford, show a tip on refusal, and otherwise hand the purchase or skip to FloorInfo. The offered
 * floor is re-read through ReadOffer, so FloorInfo can change between refreshes.
 */
#include "scene/FactoryUI.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdManager.h"
#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefFloor.h"
#include "refdata/RefLanguage.h"
#include "scene/FactoryView.h"
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"

FactoryUI::FactoryUI(engine::GameObject* panel)
    : itemGO_(panel), trans_(panel ? &panel->transform() : nullptr) {
    Lock = panel ? panel->Find("Lock") : nullptr;
    txtCost = Util::GetChildControl<engine::Text>(panel, "Lock/btnUpgrade/Text");
    btnUnlock = Util::GetChildControl<engine::Button>(panel, "Lock/btnUpgrade");
    TimeLock = panel ? panel->Find("TimeLock") : nullptr;
    BuildingPermit = panel ? panel->Find("TimeLock/BuildingPermit") : nullptr;
    // These lookups start from BuildingPermit and BuildingPermitPending, so those objects have to
    // be found first.
    txtBuildingCost = Util::GetChildControl<engine::Text>(BuildingPermit, "btnUpgrade/Text");
    btnBuilding = Util::GetChildControl<engine::Button>(BuildingPermit, "btnUpgrade");
    BuildingPermitPending = panel ? panel->Find("TimeLock/BuildingPermitPending") : nullptr;
    txtTime = Util::GetChildControl<engine::Text>(BuildingPermitPending, "TextTime");
    txtSkipCost = Util::GetChildControl<engine::Text>(BuildingPermitPending, "btnDiamond/Text");
    btnAD = Util::GetChildControl<engine::Button>(BuildingPermitPending, "btnSkip");
    btnSkip = Util::GetChildControl<engine::Button>(BuildingPermitPending, "btnDiamond");
    unlockPaint_ = PayPaint(btnUnlock);
    buildingPaint_ = PayPaint(btnBuilding);
    skipPaint_ = PayPaint(btnSkip);
    // The listeners capture this, so the object has to outlive clicks on the panel's buttons.
    AddClickListener(btnUnlock, [this] { OnUnlockClick(); });
    AddClickListener(btnBuilding, [this] { OnBuildingUnlockClick(); });
    AddClickListener(btnAD, [this] { OnADClick(); });
    AddClickListener(btnSkip, [this] { OnSkipClick(); });
}

void FactoryUI::SetData(::FactoryView* factoryView) {
    FactoryView = factoryView;
    FactoryInfo = factoryView ? factoryView->FactoryInfo : nullptr;
    // Shown before the refresh because RefreshUnlock returns early while the panel is inactive.
    Util::SetExpandActive(itemGO_, true);
    // Filled at once: a fresh start sends no balance change that would fill it later.
    RefreshUI();
}

void FactoryUI::ClearData() {
    FactoryView = nullptr;
    FactoryInfo = nullptr;
    // With FloorInfo cleared, an ad that finishes after this does nothing in SuccessAD.
    FloorInfo = nullptr;
    Util::SetExpandActive(itemGO_, false);
}

// Replaces FloorInfo on each call, with nullptr when no factory is set or no floor is left to
// offer.
bool FactoryUI::ReadOffer() {
    if (!FactoryInfo) {
        engine::Log::Error("FactoryInfo is null!");
        FloorInfo = nullptr;
        return false;
    }
    FloorInfo = FactoryInfo->GetLastFloor(false);
    return FloorInfo != nullptr;
}

std::string FactoryUI::CostText(double cost) {
    return cost > 0 ? ToolMgr::ACNum(cost, false, 3) : RefLanguage::GetValue("Free");
}

std::string FactoryUI::TimeText(double seconds) {
    // Whole seconds to the nearest: the wait's progress is single precision, 3725 may come as 3724.99.
    auto total = std::llround(std::max(0.0, seconds));
    // Hours are not wrapped into days: 90061 seconds becomes "25:01:01".
    return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

void FactoryUI::RefreshUI() {
    if (!ReadOffer()) {
        Util::SetExpandActive(itemGO_, false);
        return;
    }
    // Falls back to 10 floors when the factory gives no positive maximum, which also keeps the
    // remainder below from dividing by zero.
    int max = FactoryInfo->MAX_FLOOR_COUNT > 0 ? FactoryInfo->MAX_FLOOR_COUNT : 10;
    int n = FloorInfo->RefFloor->FloorID % max;
    // The last floor of a factory has remainder 0 and belongs at the top: with a maximum of 10,
    // floor 13 becomes 3, while floor 20 becomes 10.
    if (n == 0) n = max;
    auto i = static_cast<float>(n - 1);
    // For floor 3, i is 2, so Lock sits at (-400, -500, -1500) and TimeLock at (-300, -500,
    // -1000).
    if (Lock) Lock->transform().SetLocalPosition({-200 * i, -250 * i, -500 * i - 500});
    if (TimeLock) TimeLock->transform().SetLocalPosition({-200 * i + 100, -250 * i, -500 * i});
    // Both states show the price half; the remaining ones go to TimeLock, where RefreshUnlock
    // separates a running wait from a permit still to be bought.
    if (FloorInfo->State == FloorState::Lock || FloorInfo->State == FloorState::CompleteCutDown) {
        if (txtCost) txtCost->SetText(CostText(FloorInfo->GetUnlockCost()));
        unlockPaint_.Set(FloorInfo->CanUnlock());
        Util::SetExpandActive(Lock, true);
        Util::SetExpandActive(TimeLock, false);
    } else {
        Util::SetExpandActive(Lock, false);
        Util::SetExpandActive(TimeLock, true);
        RefreshUnlock();
    }
}

// Can be called on its own to update the countdown; it neither moves the panel nor switches
// between its two halves.
void FactoryUI::RefreshUnlock() {
    if (!itemGO_ || !itemGO_->activeInHierarchy() || !ReadOffer()) return;
    bool waiting = FloorInfo->State == FloorState::WaitCutDown;
    Util::SetExpandActive(BuildingPermit, !waiting);
    Util::SetExpandActive(BuildingPermitPending, waiting);
    if (waiting) {
        double p = FloorInfo->GetUnlockTimeProgress();
        // TotalUnlockTime is in minutes: 30 minutes at progress 0.5 leaves 0.5 * 30 * 60 = 900
        // seconds, shown as "0:15:00".
        double remaining = (1.0 - p) * FloorInfo->TotalUnlockTime * 60.0;
        if (txtTime) txtTime->SetText(TimeText(remaining));
        // Only whole remaining minutes are priced, at 5 each plus a base of 5: 10.8 minutes left
        // gives 10 * 5 + 5 = 55, and under a minute gives 5. This is just the label; FloorInfo
        // decides whether the skip can be paid.
        double minutes = std::floor(FloorInfo->TotalUnlockTime * (1.0 - p));
        if (txtSkipCost) txtSkipCost->SetText(ToolMgr::ACNum(minutes * 5 + 5, false, 3));
        skipPaint_.Set(FloorInfo->CanSkipUnlockTime());
    } else {
        if (txtBuildingCost) txtBuildingCost->SetText(CostText(FloorInfo->GetUnlockCost()));
        buildingPaint_.Set(FloorInfo->CanUnlock());
    }
}

void FactoryUI::ShowTip(const std::string& text) {
    if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
}

void FactoryUI::TryUnlock() {
    // Testing FactoryInfo first keeps a click on a detached panel from logging ReadOffer's error.
    // The offer is then re-read so that the click acts on the current floor.
    if (!FactoryInfo || !ReadOffer()) return;
    if (!FloorInfo->CanUnlock()) {
        ShowTip("Not much cash");
        return;
    }
    FloorInfo->TryUnlock(false, false);
}

void FactoryUI::OnUnlockClick() {
    TryUnlock();
}

void FactoryUI::OnBuildingUnlockClick() {
    TryUnlock();
}

void FactoryUI::OnADClick() {
    if (!FloorInfo) return;
    auto& ads = OrvoGames::AdManager::Instance();
    if (!ads.IsRewardADReady()) {
        ShowTip("Please wait, AD not ready");
        return;
    }
    // The reward arrives later through the callback, so this object must still exist then.
    // SuccessAD uses the FloorInfo held at that moment, not the one at the click.
    ads.ShowRewardAD("skip_unlock_time", [this] { SuccessAD(); });
}

void FactoryUI::SuccessAD() {
    if (FloorInfo) FloorInfo->TrySkipUnlockTime(UnLockType::AD);
}

void FactoryUI::OnSkipClick() {
    if (!FloorInfo) return;
    // Checked here so that a refusal shows a tip and TrySkipUnlockTime is not called.
    if (!FloorInfo->CanSkipUnlockTime()) {
        ShowTip("Not much diamonds");
        return;
    }
    FloorInfo->TrySkipUnlockTime(UnLockType::Diamond);
}
