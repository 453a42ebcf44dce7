/*
 * Binds the panel's children once in the constructor and keeps clicks and message subscriptions
 * only between OnOpen and OnClose. Clicks open windows, send messages or collect the current
 * factory's coins. The message handlers ignore their payload and read the managers again, so a
 * repeated message does no harm. The coin text alone may lag: a change in a frame without a
 * picture waits in coinDue_ until Update or OnClose writes it.
 */
#include "hud/BottomPanelProxy.h"

#include <string>

#include "economy/FactoryMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "hud/UiCoinBurst.h"
#include "platform/Engine.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/AchievementMgr.h"
#include "progression/MissionMgr.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"

namespace {
// btnPortal may be null, so the object is taken only from a real button.
engine::GameObject* ObjectOf(engine::Button* b) {
    return b ? &b->gameObject() : nullptr;
}
}  // namespace

BottomPanelProxy::BottomPanelProxy(const ChildBinder& at) : ItemGO(at.root()) {
    engine::GameObject* go = at.root();
    // Without a root every pointer keeps its null default.
    if (!go) return;
    Trans = &go->transform();
    btnShop = at.Bind<engine::Button>("btnShop");
    btnMission = at.Bind<engine::Button>("btnMisson");
    btnCollect = at.Bind<engine::Button>("btnCollect");
    btnNext = at.Bind<engine::Button>("btnNext");
    btnPre = at.Bind<engine::Button>("btnPre");
    // Optional in a layout: without it the portal is never offered from this panel.
    if (go->Find("btnPortal")) btnPortal = Util::GetChildControl<engine::Button>(go, "btnPortal");
    txtCoin = at.Bind<engine::Text>("btnCollect/txtGold");
    txtAchTip = at.Bind<engine::Text>("btnAchievement/tip/Text");
    txtMissionTip = at.Bind<engine::Text>("btnMisson/tip/Text");
    achTipTR = at.BindChild("btnAchievement/tip");
    missionTipTR = at.BindChild("btnMisson/tip");
    psCoin = at.Bind<UiCoinBurst>("btnCollect/FX_box_ui");
    btnUpgrade = at.Bind<engine::Button>("btnUpgrade");
    btnAchievement = at.Bind<engine::Button>("btnAchievement");
}

BottomPanelProxy::~BottomPanelProxy() = default;

// An id of 0 means "not attached", so a second call for the same button adds nothing. The id
// refers to a field of ids_, which OnClose uses to remove the listener. The listener captures this
// panel.
void BottomPanelProxy::Listen(engine::Button* button, int& id, void (BottomPanelProxy::*action)()) {
    if (id == 0) id = AddClickListener(button, [this, action] { (this->*action)(); });
}

void BottomPanelProxy::Subscribe() {
    auto apply = [this](SendType kind, const BroadcastCallBack& handler) {
        subs_.push_back(Send::Subscribe(kind, handler));
    };
    apply(SendType::WorldChange, BroadcastCallBack::Of<&BottomPanelProxy::OnWorldChange>(this));
    apply(SendType::MissionTip, BroadcastCallBack::Of<&BottomPanelProxy::OnMissionTip>(this));
    apply(SendType::FloorUnlock, BroadcastCallBack::Of<&BottomPanelProxy::OnFloorUnlock>(this));
    apply(SendType::FactoryChange, BroadcastCallBack::Of<&BottomPanelProxy::OnFactoryChange>(this));
    apply(SendType::UnlockAllView, BroadcastCallBack::Of<&BottomPanelProxy::OnUnlockAllView>(this));
    apply(SendType::FactoryCoinChange, BroadcastCallBack::Of<&BottomPanelProxy::OnFactoryCoinChange>(this));
    // The amount may be unchanged here, but ShowCoin formats it anew, which is all this message
    // needs.
    apply(SendType::NotationChange, BroadcastCallBack::Of<&BottomPanelProxy::OnFactoryCoinChange>(this));
    apply(SendType::AchievementCanComplete,
          BroadcastCallBack::Of<&BottomPanelProxy::OnAchievementChange>(this));
    apply(SendType::AchievementProfitChange,
          BroadcastCallBack::Of<&BottomPanelProxy::OnAchievementChange>(this));
}

// May be called again while open: the ids guard the clicks and open_ guards the subscriptions.
void BottomPanelProxy::OnOpen() {
    // Catches up on whatever changed while the panel held no subscriptions.
    Refresh();
    Listen(btnPre, ids_.pre, &BottomPanelProxy::OnBtnPreClick);
    Listen(btnNext, ids_.next, &BottomPanelProxy::OnBtnNextClick);
    Listen(btnPortal, ids_.portal, &BottomPanelProxy::OnBtnPortalClick);
    // The four window buttons need nothing from the panel, so they use plain lambdas with the same
    // id check instead of Listen, which takes a member function.
    if (ids_.shop == 0)
        ids_.shop = AddClickListener(btnShop, [] { WindowMgr::Instance().OpenWindow("ShopWindow"); });
    if (ids_.mission == 0)
        ids_.mission =
            AddClickListener(btnMission, [] { WindowMgr::Instance().OpenWindow("MissionWindow"); });
    Listen(btnCollect, ids_.collect, &BottomPanelProxy::OnBtnCollectClick);
    if (ids_.upgrade == 0)
        ids_.upgrade =
            AddClickListener(btnUpgrade, [] { WindowMgr::Instance().OpenWindow("UpgradeWindow"); });
    if (ids_.achievement == 0)
        ids_.achievement =
            AddClickListener(btnAchievement, [] { WindowMgr::Instance().OpenWindow("AchievementWindow"); });
    // Subscribe only appends. Without this check a second OnOpen would put nine more entries in
    // subs_ and each message would run its handler twice.
    if (!open_) Subscribe();
    open_ = true;
}

void BottomPanelProxy::OnClose() {
    Util::RemoveListener(btnPre, ids_.pre);
    Util::RemoveListener(btnNext, ids_.next);
    Util::RemoveListener(btnPortal, ids_.portal);
    Util::RemoveListener(btnShop, ids_.shop);
    Util::RemoveListener(btnMission, ids_.mission);
    Util::RemoveListener(btnCollect, ids_.collect);
    Util::RemoveListener(btnUpgrade, ids_.upgrade);
    Util::RemoveListener(btnAchievement, ids_.achievement);
    // Must follow the removals, which read the ids. Left non-zero, they would make the next OnOpen
    // skip every button.
    ids_ = {};
    subs_.clear();
    open_ = false;
    // Update runs only while the window is open, so a waiting amount is written now or the text
    // would stay old.
    if (coinDue_) ShowCoin(*coinDue_);
}

// The arrows and the portal button are left out because RefreshWorldBtn decides them from the
// factories.
void BottomPanelProxy::ShowBtn(bool show) {
    for (engine::Button* b : {btnShop, btnCollect, btnMission, btnUpgrade, btnAchievement})
        Util::SetExpandActive(ObjectOf(b), show);
}

void BottomPanelProxy::Refresh() {
    RefreshMissionTip();
    RefreshFactoryCoin();
    RefreshWorldBtn();
    RefreshAchievement();
}

void BottomPanelProxy::OnBtnPreClick() {
    Send::SendMsg(SendType::ShowTopPanel);
    Send::SendMsg(SendType::PreFactory);
}

void BottomPanelProxy::OnBtnNextClick() {
    Send::SendMsg(SendType::NextFactory);
}

void BottomPanelProxy::OnBtnPortalClick() {
    Send::SendMsg(SendType::ShowPortal);
    Send::SendMsg(SendType::HideTopPanel);
}

// The coin text is not written here: the closing FactoryCoinChange reaches OnFactoryCoinChange,
// which reads the amount left after collecting. Both messages go out even when there is nothing to
// collect; the burst and the sound need a coin amount above 0.
void BottomPanelProxy::OnBtnCollectClick() {
    Send::SendMsg(SendType::FactoryCoinCollect);
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* factory = factories.GetCurrentFactory();
    if (factory && factory->Coin() > 0) {
        factory->CollectCoin();
        if (psCoin) psCoin->Play();
        SoundMgr::Instance().PlaySound(sfx::kCollect);
    }
    // With no current factory the message still carries an id, the manager's own.
    Send::SendMsg(SendType::FactoryCoinChange, factory ? factory->FactoryID : factories.CurFactoryID());
}

namespace {
// No current factory counts as 0 coins, so the text shows a zero instead of the last factory's
// amount.
double CurrentCoin() {
    const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    return factory ? factory->Coin() : 0.0;
}
}  // namespace

void BottomPanelProxy::RefreshFactoryCoin() {
    ShowCoin(CurrentCoin());
}

void BottomPanelProxy::ShowCoin(double amount) {
    // Any direct write replaces the waiting amount. If 500 waited and a refresh showed 800, Update
    // would otherwise put 500 back. The amount is passed by value, so callers may hand in
    // *coinDue_ itself.
    coinDue_.reset();
    if (txtCoin) txtCoin->SetText(ToolMgr::ACNum(amount, false, 3));
}

// Costs one test per frame when nothing waits; ShowCoin empties coinDue_, so each waiting amount
// is written once.
void BottomPanelProxy::Update() {
    if (coinDue_ && engine::Engine::Current().poses().pictureDue()) ShowCoin(*coinDue_);
}

void BottomPanelProxy::RefreshWorldBtn() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    Util::SetExpandActive(ObjectOf(btnNext), factories.IsShowNextWorld());
    Util::SetExpandActive(ObjectOf(btnPre), factories.IsShowPreWorld());
    Util::SetExpandActive(ObjectOf(btnPortal), factories.IShowPortalworld());
}

void BottomPanelProxy::RefreshMissionTip() {
    int n = MissionMgr::Instance().CompleteCount;
    Util::SetExpandActive(missionTipTR, n > 0);
    // The number is set even at 0, when the tip around it has just been switched off.
    if (txtMissionTip) txtMissionTip->SetText(std::to_string(n));
}

void BottomPanelProxy::RefreshAchievement() {
    int n = AchievementMgr::Instance().GetCanCompleteCount();
    Util::SetExpandActive(achTipTR, n > 0);
    std::string text = std::to_string(n);
    // Several messages lead here, often with the same count, so the text is set only when it
    // differs.
    if (txtAchTip && txtAchTip->text != text) txtAchTip->SetText(text);
}

void BottomPanelProxy::OnWorldChange(const Payload& /*objs*/) {
    RefreshAchievement();
}

void BottomPanelProxy::OnMissionTip(const Payload& /*objs*/) {
    RefreshMissionTip();
}

void BottomPanelProxy::OnFloorUnlock(const Payload& /*objs*/) {
    RefreshWorldBtn();
}

void BottomPanelProxy::OnFactoryChange(const Payload& /*objs*/) {
    // Also drops an amount still waiting from the previous factory, since ShowCoin clears
    // coinDue_.
    RefreshFactoryCoin();
    RefreshWorldBtn();
    Send::SendMsg(SendType::ShowTopPanel);
}

void BottomPanelProxy::OnUnlockAllView(const Payload& /*objs*/) {
    ShowBtn(true);
    Refresh();
}

void BottomPanelProxy::OnFactoryCoinChange(const Payload& /*objs*/) {
    // Every strike changes the store: a frame that is not drawn keeps the amount and makes the text
    // (the same text, from the same amount) in the next frame that may be.
    if (!engine::Engine::Current().poses().pictureDue()) {
        // Only the latest amount is kept: changes to 10, 20 and 30 in undrawn frames end in a
        // single text for 30.
        coinDue_ = CurrentCoin();
        return;
    }
    RefreshFactoryCoin();
}

void BottomPanelProxy::OnAchievementChange(const Payload& /*objs*/) {
    RefreshAchievement();
}
