/*
 * Drives the top bar's two balances, its buttons and the flight of earned coins. Currency messages
 * lead to RefreshCurrency, which gives each TickingAmount a new target, and the window's Update
 * then moves the shown numbers towards it frame by frame. InitCtrl has to run first, because it
 * binds the texts the amounts write to and the icons the flying coins aim at. The close button and
 * the gear share one place: a ShowTopClose message swaps one for the other, and a click on close
 * swaps them back.
 */
#include "hud/TopDataWindow.h"

#include "ui/settings/SettingsWindow.h"

#include "economy/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scene/FxCoinProxy.h"
#include "ui/UIRootTwoD.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"

void TickingAmount::SetTarget(double value) {
    if (!started_ || !text_ || !text_->gameObject().activeInHierarchy()) {
        started_ = true;
        from_ = to_ = shown_ = value;
        // A full elapsed time marks the tick as finished, so Update leaves the amount alone.
        elapsed_ = kTickTime;
        Write();
        return;
    }
    // Either currency message refreshes both amounts, so the unchanged one must not restart its
    // running tick.
    if (value == to_) return;
    from_ = shown_;
    to_ = value;
    elapsed_ = 0;
}

void TickingAmount::Update(float dt) {
    if (elapsed_ >= kTickTime) return;
    elapsed_ += dt;
    // Capped at 1, so a long frame cannot carry the amount past its target.
    float t = elapsed_ >= kTickTime ? 1.0f : elapsed_ / kTickTime;
    // Eased out, and exactly the target at the end (the text is then ACNum of the balance).
    double k = 1.0 - (1.0 - t) * (1.0 - t);
    shown_ = t >= 1.0f ? to_ : from_ + (to_ - from_) * k;
    Write();
}

void TickingAmount::Write() {
    if (text_) text_->SetText(ToolMgr::ACNum(shown_, false, 3));
}

void TopDataWindow::InitCtrl() {
    txtCurrency = Bind<engine::Text>("Root/up/BG/Coin/Text");
    txtDiamond = Bind<engine::Text>("Root/up/BG/Diamond/Text");
    imgCoin = Bind<engine::Image>("Root/up/BG/Coin/imgIcon");
    imgDiamond = Bind<engine::Image>("Root/up/BG/Diamond/imgIcon");
    btnAddMoney = Bind<engine::Button>("Root/up/BG/Coin/BtnAdd");
    btnAddDiamond = Bind<engine::Button>("Root/up/BG/Diamond/BtnAdd");
    btnClose = Bind<engine::Button>("Root/up/btnClose");
    cash.Bind(txtCurrency);
    diamonds.Bind(txtDiamond);
    // Hidden until a window asks for it through ShowTopClose.
    if (btnClose) btnClose->gameObject().SetActive(false);
    moneyListener_ = AddClickListener(btnAddMoney, [] { WindowMgr::Instance().OpenWindow("ShopWindow"); });
    diamondListener_ =
        AddClickListener(btnAddDiamond, [] { WindowMgr::Instance().OpenWindow("ShopWindow"); });
    closeListener_ = AddClickListener(btnClose, [this] { OnBtnCloseClick(); });
    btnSettings = Bind<engine::Button>("Root/up/btnSettings");
    settingsListener_ =
        AddClickListener(btnSettings, [] { WindowMgr::Instance().OpenWindow<SettingsWindow>(); });
}

void TopDataWindow::OnPreOpen() {
    RefreshCurrency();
}

void TopDataWindow::InitMsg() {
    subs_.push_back(
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::OnCurrencyChange>(this)));
    subs_.push_back(Send::Subscribe(SendType::DiamondChange,
                                    BroadcastCallBack::Of<&TopDataWindow::OnCurrencyChange>(this)));
    subs_.push_back(Send::Subscribe(SendType::NotationChange,
                                    BroadcastCallBack::Of<&TopDataWindow::OnNotationChange>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::OnShowTopClose>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::ShowFlyCoin, BroadcastCallBack::Of<&TopDataWindow::OnShowFlyCoin>(this)));
}

// Gives up what InitMsg collected; without it a second InitMsg would add a second set of
// subscriptions.
void TopDataWindow::ClearMsg() {
    subs_.clear();
}

void TopDataWindow::Update() {
    // Unscaled time keeps the numbers ticking at the same pace whatever the game's time scale is.
    float dt = engine::Engine::Current().time().unscaledDeltaTime();
    cash.Update(dt);
    diamonds.Update(dt);
}

void TopDataWindow::RefreshCurrency() {
    cash.SetTarget(CurrencyMgr::Instance().Gold());
    diamonds.SetTarget(CurrencyMgr::Instance().Diamond());
}

// Rewrites the amounts as they stand, so a tick in progress carries on in the new notation.
void TopDataWindow::OnNotationChange(const Payload& /*objs*/) {
    cash.Write();
    diamonds.Write();
}

void TopDataWindow::OnCurrencyChange(const Payload& /*objs*/) {
    RefreshCurrency();
}

// A later request replaces the remembered name, so the button closes the window that asked last.
void TopDataWindow::OnShowTopClose(const Payload& objs) {
    closeWindowName = Arg<std::string>(objs, 0);
    if (btnClose) btnClose->gameObject().SetActive(true);
    if (btnSettings) btnSettings->gameObject().SetActive(false);
}

void TopDataWindow::OnBtnCloseClick() {
    if (!closeWindowName.empty()) WindowMgr::Instance().CloseWindow(closeWindowName);
    if (btnClose) btnClose->gameObject().SetActive(false);
    if (btnSettings) btnSettings->gameObject().SetActive(true);
}

// Example: on a 1080 x 1920 canvas, a rectangle at (100, 40) sized 60 x 60 has its centre at (130,
// 70), which gives (-410, -890). A null object, or one without a rectangle, gives the middle of
// the screen.
glm::vec3 TopDataWindow::FlyPosOf(const engine::GameObject* object) {
    if (!object) return glm::vec3(0.0f);
    engine::UiSystem& ui = engine::Engine::Current().ui();
    std::optional<engine::UiRect> rect = ui.RectOf(*object);
    if (!rect) return glm::vec3(0.0f);
    glm::vec2 centre(rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f);
    glm::vec2 offset = centre - ui.canvasSize() * 0.5f;
    return {offset.x, offset.y, 0.0f};
}

void TopDataWindow::OnShowFlyCoin(const Payload& objs) {
    auto currency = Arg<CurrencyType>(objs, 0);
    glm::vec3 start = Arg<glm::vec3>(objs, 1);
    int count = Arg<int>(objs, 2);
    // Every currency other than Cash flies as diamonds.
    bool isCash = currency == CurrencyType::Cash;
    glm::vec3 target = FlyPosOf(isCash ? (imgCoin ? &imgCoin->gameObject() : nullptr)
                                       : (imgDiamond ? &imgDiamond->gameObject() : nullptr));
    const std::string icon = isCash ? "coin_02" : "diamond_11";
    UIRootTwoD* root = UIRootTwoD::Instance;
    engine::GameObject* layer = root ? root->systemCanvas : nullptr;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = ObjectPool::Instance().Get("Particle", "FxFly", false);
        // When the pool has nothing to give, the burst ends here and the coins already sent keep
        // flying.
        if (!go) return;
        if (layer) go->transform().SetParent(&layer->transform(), true);
        auto* coin = Util::AddMissingComponent<FxCoinProxy>(go);
        coin->unit = kFlyUnit;
        coin->SetData(icon);
        coin->Spawn(start, target, 0.75f, 1.0f);
    }
}
