/*
 * Turns a planned or finished level purchase into what the player sees, hears and reads. It holds
 * no state: the LevelBuy passed in decides between price, effects and notice.
 */
#include "ui/economy/UpgradeTap.h"

#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "platform/render3d/ParticleSystem.h"
#include "refdata/RefLanguage.h"
#include "ui/MsgTipWindow.h"
#include "ui/PlayerTexts.h"

namespace {
// Without a tip window the notice is dropped.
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

// A null particle system skips just the burst; vibration and sound still come.
void UpgradeTap::Celebrate(const LevelBuy& bought, engine::ParticleSystem* coins) {
    if (!bought.CanBuy()) return;
    if (coins) coins->Play();
    SettingsMgr::Instance().PlayVibrate("LightImpact");
    SoundMgr::Instance().PlaySound(sfx::kUpgrade);
}

void UpgradeTap::Answer(const LevelBuy& bought, engine::ParticleSystem* coins) {
    if (bought.CanBuy()) {
        Celebrate(bought, coins);
        return;
    }
    // A refusal for another reason stays silent.
    if (bought.refusal == LevelBuyRefusal::Cash) Notice(PlayerTexts::kNotMuchCash);
    if (bought.refusal == LevelBuyRefusal::MaxLevel) Notice(PlayerTexts::kLevelIsMax);
}
