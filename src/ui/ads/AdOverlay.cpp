/*
 * Builds and drives the full-screen panel of an ad. Make creates it hidden on the system layer and
 * wires the close button to the caller's callback; Show, SetCountdown and Hide then only change
 * texts and visibility.
 */
#include "ui/ads/AdOverlay.h"

#include "framework/LocalAssetMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIRootTwoD.h"

std::unique_ptr<AdOverlay> AdOverlay::Make(std::function<void()> onClose) {
    UIRootTwoD* root = UIRootTwoD::Ensure();
    const nlohmann::json* tree = LocalAssetMgr::Instance().Load_UIPrefab("AdOverlay");
    // Checked before instantiating, so a failure leaves no orphaned object behind.
    if (!root || !tree || !root->systemCanvas) return nullptr;
    engine::GameObject* overlay =
        engine::Engine::Current().templates().Instantiate(*tree, "AdOverlay", root->systemCanvas);
    overlay->SetActive(false);
    auto made = std::make_unique<AdOverlay>(overlay);
    // The ad SDK's own close button, not one of ours: no click sound (AddClickListener).
    if (auto* btn = Util::GetChildControl<engine::Button>(overlay, "Panel/btnClose"))
        btn->AddListener(std::move(onClose));
    return made;
}

// Either text may be absent from the template; the setters then skip it.
AdOverlay::AdOverlay(engine::GameObject* overlay)
    : overlay_(overlay),
      txtCountdown_(Util::GetChildControl<engine::Text>(overlay, "Panel/txtCountdown")),
      txtTitle_(Util::GetChildControl<engine::Text>(overlay, "Panel/txtTitle")) {}

void AdOverlay::Show(const std::string& title) {
    if (txtTitle_) txtTitle_->SetText(title);
    // Moved last among its siblings, so it comes after whatever joined the system layer since the
    // previous ad.
    overlay_->transform().SetAsLastSibling();
    overlay_->SetActive(true);
}

void AdOverlay::SetCountdown(const std::string& text) {
    if (txtCountdown_) txtCountdown_->SetText(text);
}

void AdOverlay::Hide() {
    overlay_->SetActive(false);
}
