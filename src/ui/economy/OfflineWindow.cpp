/*
 * Shows the earnings of an absence and pays them at most once per opening. OpenWindow stores the
 * amount and both durations before it opens the window, and payment later uses that stored amount,
 * not a fresh calculation. Closing, the ad and the diamonds each collect in their own way, with
 * pay_ as the shared gate: the first route to take it wins. The ad answers later, so it carries
 * the ticket of the opening it began in.
 */
#include "ui/economy/OfflineWindow.h"

#include <algorithm>
#include <string>

#include "ads/AdOffer.h"
#include "economy/CurrencyMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "ui/MsgTipWindow.h"
#include "ui/PlayerTexts.h"
#include "ui/WindowMgr.h"

// Units are cut, not rounded: 15120 s gives 252 min, then 4 h with 12 min left, and 119 s gives 1
// min. A negative time reads as 0 s.
std::string OfflineWindow::DurationText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    if (seconds < 60) return RefLanguage::GetValueParam("{0} s", seconds);
    std::int64_t minutes = seconds / 60;
    if (minutes < 60) return RefLanguage::GetValueParam("{0} min", minutes);
    std::int64_t hours = minutes / 60;
    if (minutes % 60 == 0) return RefLanguage::GetValueParam("{0} h", hours);
    return RefLanguage::GetValueParam("{0} h {1} min", hours, minutes % 60);
}

std::string OfflineWindow::AwayText(std::int64_t awaySeconds, std::int64_t paidSeconds) {
    return RefLanguage::GetValueParam(
        paidSeconds < awaySeconds ? PlayerTexts::kAwayCapped : PlayerTexts::kAwayAllPaid,
        DurationText(awaySeconds), DurationText(paidSeconds));
}

void OfflineWindow::InitCtrl() {
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    txtCount = Bind<engine::Text>("Root/BG/missionsBg/txtCount");
    btnAD = Bind<engine::Button>("Root/BG/btnAD");
    btnDiamond = Bind<engine::Button>("Root/BG/btnDiamond");
    txtCost = Bind<engine::Text>("Root/BG/btnDiamond/txtCount");
    txtTip = Bind<engine::Text>("Root/BG/txtTip");
    diamondPaint_ = PayPaint(btnDiamond);
}

void OfflineWindow::OpenWindow(std::int64_t offlineTime) {
    OfflineMgr& offline = OfflineMgr::Instance();
    double amount = offline.RewardFor(offlineTime);
    // The negated test refuses a NaN amount as well. No member has changed yet, so a window
    // already showing keeps its numbers.
    if (!(amount > 0)) return;
    // The measured absence; at least what is paid for (a caller that passes a time of its own).
    std::int64_t away = std::max(offline.LastAwayTime(), offlineTime);
    if (hasOpen && !pay_.paid()) {
        // Still showing an unpaid absence: the new one is added rather than lost.
        amount += reward;
        // Example: 300 s paid of a 1000 s absence is still open and a new 200 s, all paid,
        // arrives: the text then covers 500 s of 1200 s.
        away += awaySeconds;
        offlineTime += paidSeconds;
    }
    reward = amount;
    awaySeconds = away;
    paidSeconds = offlineTime;
    if (txtTip) txtTip->SetText(AwayText(awaySeconds, paidSeconds));
    if (txtCount) txtCount->SetText(ToolMgr::ACNum(reward, false, 3));
    if (txtCost) txtCost->SetText(std::to_string(offline.diamondCost));
    WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::OnPreOpen() {
    // The new ticket makes an ad still running from an earlier opening pay nothing.
    pay_.Open();
    diamondPaint_.Set(OfflineMgr::Instance().CanPayDiamonds());
}

void OfflineWindow::InitMsg() {
    if (!buttons_.empty()) return;
    buttons_.Add(btnClose, [this] { OnCloseClick(); });
    buttons_.Add(btnAD, [this] { OnADClick(); });
    buttons_.Add(btnDiamond, [this] { OnDiamondClick(); });
}

void OfflineWindow::ClearMsg() {
    buttons_.Clear();
}

void OfflineWindow::OnCloseClick() {
    Collect(OfflineCollectWay::Plain);
    WindowMgr::Instance().CloseWindow<OfflineWindow>();
}

void OfflineWindow::OnADClick() {
    if (pay_.paid()) return;
    OrvoGames::ShowRewardOffer(kPlacement, [this, ticket = pay_.ticket()] { SuccessAD(ticket); });
}

void OfflineWindow::SuccessAD(int ticket) {
    if (!pay_.Take(ticket)) return;
    ShowPaid(OfflineMgr::Instance().Collect(reward, OfflineCollectWay::Ad));
    WindowMgr::Instance().CloseWindow<OfflineWindow>();
}

void OfflineWindow::OnDiamondClick() {
    if (pay_.paid()) return;
    // Unlike the other routes, diamonds are collected first and the gate is taken only after
    // success: a refusal leaves the opening unpaid, so the player can still watch the ad or close
    // for the plain amount.
    OfflineCollect done = OfflineMgr::Instance().Collect(reward, OfflineCollectWay::Diamonds);
    if (!done.Paid()) {
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    pay_.Take();
    ShowPaid(done);
    WindowMgr::Instance().CloseWindow<OfflineWindow>();
}

void OfflineWindow::Collect(OfflineCollectWay way) {
    if (!pay_.Take()) return;
    ShowPaid(OfflineMgr::Instance().Collect(reward, way));
}

void OfflineWindow::ShowPaid(const OfflineCollect& done) {
    if (done.Paid()) Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, transform().position(), 20);
}
