#include "ui/progression/AchievementWindow.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "economy/EconomyHooks.h"
#include "framework/CoDelegator.h"
#include "framework/NumberText.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/AchievementData.h"
#include "progression/AchievementMgr.h"
#include "refdata/RefLanguage.h"
#include "ui/PlayerTexts.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"
#include "ui/progression/AchievementView.h"

std::string AchievementWindow::RewardText(FactoryType /*type*/, float profit) {
    // In percent of the base profit, as the player reads a raise. The world's multiplier starts
    // from the table's sum but is never below 1, so a reward of at least 1 (the first of a world)
    // raises it by what lies above 1.
    float raise = profit >= 1.0f ? profit - 1.0f : profit;
    std::string percent = NumberText::Fixed(static_cast<double>(raise), 0, 7, 2);
    return RefLanguage::GetValueParam(PlayerTexts::kWorldProfitReward, percent);
}

std::string AchievementWindow::CellName(int index) {
    return "achievement_" + std::to_string(index);
}

void AchievementWindow::InitCtrl() {
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    viewPrefab = BindChild("Root/BG/achievementBg/Scroll/achievements/achievement");
    Util::SetExpandActive(viewPrefab, false);
    circularScroll = Bind<engine::RecycleList>("Root/BG/achievementBg/Scroll");
    SR = Bind<engine::ScrollRect>("Root/BG/achievementBg/Scroll");
    completePanel = BindChild("Root/Complete");
    Util::SetExpandActive(completePanel, false);
    txtTip = Bind<engine::Text>("Root/Complete/txtTip");
    btnOK = Bind<engine::Button>("Root/Complete/btnOK");
    txtTotal = Bind<engine::Text>("Root/BG/txtTotal");
    if (circularScroll)
        circularScroll->SetCallback([this](engine::GameObject* cell, int id) { OnCell(cell, id); });
}

void AchievementWindow::OnPreOpen() {
    // Must be set before SetCount and Refresh, because OnCell reads dataList to fill the cells.
    dataList = AchievementMgr::Instance().GetDataList();
    if (circularScroll) {
        circularScroll->SetCount(static_cast<int>(dataList.size()));
        circularScroll->Refresh();
    }
    if (SR) SR->SetNormalizedPosition({0.0f, 1.0f});
    RefreshTotal();
}

void AchievementWindow::OnOpen() {
    // The list lays its content out in the frame; the top is only known after it.
    CoDelegator::StopCoroutine("AchievementTop", this);
    // Stopping the earlier run first leaves one scroll per opening. The name and window together
    // are the key OnPreClose uses to cancel it.
    CoDelegator::StartCoroutine(ScrollTopNextFrame(), "AchievementTop", this);
}

engine::Routine AchievementWindow::ScrollTopNextFrame() {
    co_await engine::NextFrame{};
    if (SR) SR->SetNormalizedPosition({0.0f, 1.0f});
}

void AchievementWindow::InitMsg() {
    if (btnClose && closeListener_ == 0)
        closeListener_ = AddClickListener(btnClose, [this] { CloseWindow(); });
    if (btnOK && okListener_ == 0) okListener_ = AddClickListener(btnOK, [this] { OnOKClick(); });
}

void AchievementWindow::ClearMsg() {
    if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    if (btnOK && okListener_ != 0) btnOK->RemoveListener(okListener_);
    closeListener_ = okListener_ = 0;
}

void AchievementWindow::OnPreClose() {
    BaseWindow::OnPreClose();
    // Closing within the first frame would otherwise let the coroutine move the list of a window
    // already closing.
    CoDelegator::StopCoroutine("AchievementTop", this);
    // A claim panel left open must not greet the player at the next opening.
    Util::SetExpandActive(completePanel, false);
}

void AchievementWindow::OnCell(engine::GameObject* cell, int id) {
    if (!cell || id < 1 || id > static_cast<int>(dataList.size())) return;
    auto* view = Util::AddMissingComponent<AchievementView>(cell);
    view->Init(Binder().At(cell, "Root/BG/achievementBg/Scroll/achievements/achievement"));
    AchievementData* data = dataList[static_cast<std::size_t>(id - 1)];
    view->SetData(data);
    // Each row gets its own name, so a script (or a tester) can reach any row's button, not only
    // the first cell's; a reused cell takes the name of the row it now shows.
    if (data) {
        std::string name = CellName(data->refAchievement.Index);
        if (cell->name() != name) cell->SetName(std::move(name));
    }
}

void AchievementWindow::ShowComplete(FactoryType type, float profit) {
    if (txtTip) txtTip->SetText(RewardText(type, profit));
    Util::SetExpandActive(completePanel, true);
    // Redraws the rows through the list, as the claimed row leaves its button and state to this
    // call.
    if (circularScroll) circularScroll->Refresh();
    RefreshTotal();
}

void AchievementWindow::OnOKClick() {
    // The panel is hidden before the ad is requested, so it is gone whatever the ad does.
    Util::SetExpandActive(completePanel, false);
    OrvoGames::AdManager::Instance().ShowInterstitialAD();
}

void AchievementWindow::RefreshTotal() {
    if (!txtTotal) return;
    // Floors multiply by the claimed profit, never by less than 1.
    float total = std::max(1.0f, AchievementMgr::Instance().GetProfit(EconomyHooks::Instance().CurWorldID()));
    // A profit of 0 is shown as 1, meaning no bonus, while 2.5 passes through unchanged.
    Util::SetTextFormat(txtTotal, kTotalText, {WindowParts::GeneralNumber(total)});
}
