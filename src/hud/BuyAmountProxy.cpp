/*
 * Runs a button that steps through the buy amounts and shows the current one as its label. The
 * amount lives in SettingsMgr and no copy is kept here, so Refresh must follow each change.
 */
#include "hud/BuyAmountProxy.h"

#include "framework/BuyAmount.h"
#include "framework/SettingsMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "ui/UiClick.h"

BuyAmountProxy::BuyAmountProxy(engine::GameObject* button) : go_(button) {
    if (!go_) return;
    button_ = go_->GetComponent<engine::Button>();
    label_ = Util::GetChildControl<engine::Text>(go_, "Text");
    listener_ = AddClickListener(button_, [this] { OnClick(); });
    Refresh();
}

// The window's objects may already be gone at shut-down: the listener dies with its button.
BuyAmountProxy::~BuyAmountProxy() = default;

void BuyAmountProxy::Show(bool show) {
    if (go_) go_->SetActive(show);
    // The setting may have changed while the button was hidden.
    if (show) Refresh();
}

void BuyAmountProxy::Refresh() {
    if (label_) {
        const char* label = BuyAmount::Label(SettingsMgr::Instance().BuyAmount());
        // Without a RefLanguage entry the label's own key is shown.
        label_->SetText(RefLanguage::Find(label).value_or(label));
    }
}

void BuyAmountProxy::OnClick() {
    auto& settings = SettingsMgr::Instance();
    settings.SetBuyAmount(BuyAmount::Next(settings.BuyAmount()));
    Refresh();
}
