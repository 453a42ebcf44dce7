#include "ui/economy/UpgradeTap.h"

#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "platform/render3d/ParticleSystem.h"
#include "ui/MsgTipWindow.h"
#include "ui/PlayerTexts.h"
#include "refdata/RefLanguage.h"

namespace {
void Notice(std::string_view text) {
    if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip(std::string(text));
}
}  // namespace

int UpgradeTap::Amount() {
    return SettingsMgr::Instance().BuyAmount();
}

std::string UpgradeTap::PriceText(const LevelBuy& plan) {
    if (plan.refusal == LevelBuyRefusal::MaxLevel) return RefLanguage::GetValue("Max");
    return ToolMgr::ACNum(plan.price, false, 3);
}

void UpgradeTap::Bought(engine::ParticleSystem* coins) {
    if (coins) coins->Play();
    SettingsMgr::Instance().PlayVibrate("LightImpact");
    SoundMgr::Instance().PlaySound(sfx::kUpgrade);
}

void UpgradeTap::Refused(LevelBuyRefusal why) {
    if (why == LevelBuyRefusal::Cash) Notice(PlayerTexts::kNotMuchCash);
    if (why == LevelBuyRefusal::MaxLevel) Notice(PlayerTexts::kLevelIsMax);
}
