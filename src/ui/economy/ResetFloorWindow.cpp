/*
 * Offers to raise a floor to its next prestige stage in return for watching an ad. SetData hands
 * over the floor and fills the texts; the button starts the ad, and only its callback performs the
 * upgrade. OnPreOpen starts a new ticket in pay_, so a callback from an earlier opening does
 * nothing.
 */
#include "ui/economy/ResetFloorWindow.h"

#include <fmt/format.h>

#include "ads/AdOffer.h"
#include "economy/FloorInfo.h"
#include "framework/NumberText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "ui/WindowMgr.h"

void ResetFloorWindow::InitCtrl() {
    txtCurStage = Bind<engine::Text>("Root/BG/txtCurStage");
    txtNextStage = Bind<engine::Text>("Root/BG/BG/txtNextStage");
    txtProfit = Bind<engine::Text>("Root/BG/BG/txtProfit");
    imgIcon = Bind<engine::Image>("Root/BG/BG/imgIcon");
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    btnReset = Bind<engine::Button>("Root/BG/Buttons/btnAD");
}

void ResetFloorWindow::OnPreOpen() {
    pay_.Open();
}

void ResetFloorWindow::SetData(FloorInfo* info) {
    floorInfo = info;
    Refresh();
}

void ResetFloorWindow::Refresh() {
    if (!floorInfo) return;
    // At prestige level 2 the texts name stage 2 as finished and stage 3 as next, with the sprite
    // ranking3.
    int n = floorInfo->PrestigeLv();
    int next = n + 1;
    Util::SetSprite(imgIcon, "ranking" + std::to_string(next), "UI");
    Util::SetTextFormat(txtCurStage, "Stage {0} - {1}", {std::to_string(n), RefLanguage::GetValue("MAX")});
    Util::SetTextFormat(txtNextStage, "Stage {0}", {std::to_string(next)});
    // The gain is measured from 1, not from the current stage: a profit of 1.5 at the next stage
    // gives 0.5, shown as a percentage.
    float gain = static_cast<float>(floorInfo->GetPrestigeProfit(next) - 1.0);
    Util::SetTextFormat(txtProfit, "Profit + {0}", {NumberText::Percent(gain)});
}

void ResetFloorWindow::InitMsg() {
    // A repeated call must not add the handlers again, or one tap would run them twice.
    if (!buttons_.empty()) return;
    buttons_.Add(btnClose, [this] { OnCloseClick(); });
    buttons_.Add(btnReset, [this] { OnResetClick(); });
}

void ResetFloorWindow::ClearMsg() {
    buttons_.Clear();
}

void ResetFloorWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<ResetFloorWindow>();
}

void ResetFloorWindow::OnResetClick() {
    if (pay_.paid()) return;
    OrvoGames::ShowRewardOffer(kPlacement, [this, ticket = pay_.ticket()] { SuccessAD(ticket); });
}

void ResetFloorWindow::SuccessAD(int ticket) {
    // A second ad started by a second tap must not prestige the floor twice.
    if (!pay_.Take(ticket)) return;
    if (floorInfo) floorInfo->PrestigeUpgrade();
    WindowMgr::Instance().CloseWindow<ResetFloorWindow>();
}
