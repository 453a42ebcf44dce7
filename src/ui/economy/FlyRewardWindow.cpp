/*
 * Shows one flying prize and pays it once its ad has been watched. OpenWindow stores the prize and
 * fills the texts, icon and buttons before asking WindowMgr to open the window. While it is open,
 * a prize button starts an ad with the current ticket, and the ad's success comes back to
 * SuccessAD, which pays and closes. The panel pops in through a scale tween that is killed on
 * closing.
 */
#include "ui/economy/FlyRewardWindow.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdOffer.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/FlyReward.h"
#include "refdata/RefLanguage.h"
#include "ui/WindowMgr.h"

namespace {

void ShowButton(engine::Button* button, bool show) {
    if (button) Util::SetExpandActive(&button->gameObject(), show);
}
void ShowText(engine::Text* text, bool show) {
    if (text) Util::SetExpandActive(&text->gameObject(), show);
}

// Research lengthens both prizes, so the window states the length they will really have.
std::string MinutesText(float seconds) {
    // Dividing by 6 and then by 10 rounds to tenths of a minute: 100 seconds gives 16.67, then 17,
    // then 1.7. The {:g} format drops a trailing zero, so 600 seconds reads "10".
    double minutes = std::round(static_cast<double>(seconds) / 6.0) / 10.0;
    if (!std::isfinite(minutes) || minutes < 0) minutes = 0;
    return fmt::format("{:g}", minutes);
}

}  // namespace

void FlyRewardWindow::InitCtrl() {
    bg = BindChild("Root/BG");
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    txtTitle = Bind<engine::Text>("Root/BG/title");
    imgIcon = Bind<engine::Image>("Root/BG/BG/imgIcon");
    txtDesc = Bind<engine::Text>("Root/BG/Text (1)");
    txtReward = Bind<engine::Text>("Root/BG/BG/txtCount");
    btnCollect = Bind<engine::Button>("Root/BG/btnCollect");
    btnBoost = Bind<engine::Button>("Root/BG/btnBoost");
    btnAutoCollect = Bind<engine::Button>("Root/BG/btnAutoCollect");
}

void FlyRewardWindow::OpenWindow(FlyRewardType type, double _reward) {
    reward = _reward;
    curRewardType = type;
    // The coin prize shows an amount and the timed prizes a sentence, so exactly one of the two
    // texts is visible.
    ShowText(txtReward, type == FlyRewardType::Coin);
    ShowText(txtDesc, type != FlyRewardType::Coin);
    switch (type) {
        case FlyRewardType::Boost:
            if (txtTitle) txtTitle->SetText(RefLanguage::GetValue("Boost"));
            Util::SetTextFormat(txtDesc, "SPEED UP YOUR STREET FOR {0} MIN!",
                                {MinutesText(FactoryMgr::Instance().BoostDuration())});
            Util::SetSprite(imgIcon, "energy", "UI");
            break;
        case FlyRewardType::AutoCollect:
            if (txtTitle) txtTitle->SetText(RefLanguage::GetValue("Auto Collect"));
            Util::SetTextFormat(txtDesc, "AUTO COLLECT IN ALL WORLD FOR {0} MIN!",
                                {MinutesText(FactoryMgr::Instance().CollectDuration())});
            Util::SetSprite(imgIcon, "Bonus_5B", "UI");
            break;
        case FlyRewardType::Coin:
            if (txtTitle) txtTitle->SetText(RefLanguage::GetValue("Free Cash"));
            if (txtReward) txtReward->SetText(ToolMgr::ACNum(reward, false, 3));
            Util::SetSprite(imgIcon, "coin_34", "UI");
            break;
    }
    // One button per prize kind is visible, though all three lead to OnAdClick.
    ShowButton(btnCollect, type == FlyRewardType::Coin);
    ShowButton(btnBoost, type == FlyRewardType::Boost);
    ShowButton(btnAutoCollect, type == FlyRewardType::AutoCollect);
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnPreOpen() {
    // Opens a new round of payment, before a click can draw a ticket from it.
    pay_.Open();
    if (pop_) pop_->Kill();
    pop_.reset();
    // Starts the panel at zero size, from which OnOpen grows it to 1.
    if (bg) bg->transform().SetLocalScale(glm::vec3(0.0f));
}

void FlyRewardWindow::OnOpen() {
    if (!bg) return;
    pop_ = engine::Tweens::Scale(bg->transform(), 1.0f, kPopTime);
    pop_->SetTarget(bg);
}

void FlyRewardWindow::OnPreClose() {
    // Closed while popping in: the panel must not stay half grown for the next opening's start.
    if (pop_) pop_->Kill(true);
    pop_.reset();
}

void FlyRewardWindow::InitMsg() {
    // Already filled means already registered; adding again would run each handler twice per
    // click.
    if (!buttons_.empty()) return;
    buttons_.Add(btnClose, [this] { OnCloseClick(); });
    for (engine::Button* b : {btnCollect, btnBoost, btnAutoCollect}) buttons_.Add(b, [this] { OnAdClick(); });
}

void FlyRewardWindow::ClearMsg() {
    buttons_.Clear();
}

void FlyRewardWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnAdClick() {
    if (pay_.paid()) return;
    // The ticket is copied when the ad starts, so SuccessAD can tell which opening the ad belongs
    // to.
    OrvoGames::ShowRewardOffer(kPlacement, [this, ticket = pay_.ticket()] { SuccessAD(ticket); });
}

void FlyRewardWindow::SuccessAD(int ticket) {
    // A refused ticket ends here, with nothing paid and the window left as it is.
    if (!pay_.Take(ticket)) return;
    // Pays from the members set by OpenWindow, not from values captured at the click.
    FlyReward::Pay({curRewardType, reward});
    WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
}
