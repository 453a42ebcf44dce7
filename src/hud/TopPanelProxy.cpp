/*
 * Runs the top of the main window by handing the side columns their open, close and update calls
 * and by keeping the shortcuts and the boost badge in step with messages. OnOpen fills everything
 * once directly, then subscribes, so later changes arrive as messages that call the same refresh
 * methods. OnClose undoes both the click listeners and the subscriptions, which lets the panel be
 * opened again.
 */
#include "hud/TopPanelProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/BoostMgr.h"
#include "scene/CameraViewMgr.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"

namespace {
// The changes that can alter the answer of RefreshNewFloorTip, which depends on the unlock state
// and on where the camera is.
constexpr SendType kNewFloorKinds[] = {SendType::GoldChange, SendType::FloorUnlock, SendType::FactoryChange,
                                       SendType::CameraClosetChange};
}

// The three columns are made only when the binder has a root object, and OnOpen, OnClose and
// Update need them.
TopPanelProxy::TopPanelProxy(const ChildBinder& at) : ItemGO(at.root()) {
    engine::GameObject* go = at.root();
    if (!go) return;
    Trans = &go->transform();
    btnSpin = at.Bind<engine::Button>("btnSpin");
    btnNewFloor = at.BindChild("btnNewFloor");
    txtMultiple = at.Bind<engine::Text>("btnMultiple/txtMultiple");
    btnMultiple = at.BindChild("btnMultiple");
    ceoPanelProxy = std::make_unique<CEOPanelProxy>(at.Under("LeftPanel/CEO"));
    tipPanelProxy = std::make_unique<TipPanelProxy>(at.Under("LeftPanel/Tip"));
    timePanelProxy = std::make_unique<TimePanelProxy>(at.BindChild("LeftPanel/TimeProgress"));
}

TopPanelProxy::~TopPanelProxy() = default;

void TopPanelProxy::Subscribe() {
    auto refresh = BroadcastCallBack::Of<&TopPanelProxy::OnRefreshNewFloor>(this);
    auto show = BroadcastCallBack::Of<&TopPanelProxy::OnShowTopPanel>(this);
    auto hide = BroadcastCallBack::Of<&TopPanelProxy::OnHideTopPanel>(this);
    auto boost = BroadcastCallBack::Of<&TopPanelProxy::OnTotalBoostMulChange>(this);
    auto apply = [this](SendType kind, const BroadcastCallBack& handler) {
        subs_.push_back(Send::Subscribe(kind, handler));
    };
    for (SendType kind : kNewFloorKinds) apply(kind, refresh);
    apply(SendType::ShowTopPanel, show);
    apply(SendType::HideTopPanel, hide);
    // Unlocking the whole view shows the panel just as ShowTopPanel does.
    apply(SendType::UnlockAllView, show);
    apply(SendType::TotalBoostMulChange, boost);
}

// May run again without an OnClose between: the data is refreshed each time, while the zero ids
// and open_ keep clicks and messages from being registered twice.
void TopPanelProxy::OnOpen() {
    tipPanelProxy->SetData();
    ceoPanelProxy->SetData();
    timePanelProxy->SetData();
    // Messages only tell of later changes, so the present state is read here.
    RefreshNewFloorTip();
    RefreshBoost();
    if (spinListener_ == 0)
        spinListener_ = AddClickListener(btnSpin, [] { WindowMgr::Instance().OpenWindow("SpinWindow"); });
    if (multipleListener_ == 0)
        multipleListener_ = AddClickListener(Util::GetChildControl<engine::Button>(ItemGO, "btnMultiple"),
                                             [] { WindowMgr::Instance().OpenWindow("ShopWindow"); });
    if (newFloorListener_ == 0)
        newFloorListener_ = AddClickListener(Util::GetChildControl<engine::Button>(ItemGO, "btnNewFloor"),
                                             [] { Send::SendMsg(SendType::CameraToLastLockFloor); });
    if (!open_) Subscribe();
    open_ = true;
}

void TopPanelProxy::OnClose() {
    tipPanelProxy->ClearData();
    ceoPanelProxy->ClearData();
    timePanelProxy->ClearData();
    // Each id has to go back to the button it was added on, so the paths here must match those in
    // OnOpen.
    Util::RemoveListener(btnSpin, spinListener_);
    Util::RemoveListener(Util::GetChildControl<engine::Button>(ItemGO, "btnMultiple"), multipleListener_);
    Util::RemoveListener(Util::GetChildControl<engine::Button>(ItemGO, "btnNewFloor"), newFloorListener_);
    // OnOpen registers a click only while its id is 0; with old ids left here, the buttons would
    // stay dead after reopening.
    spinListener_ = multipleListener_ = newFloorListener_ = 0;
    subs_.clear();
    open_ = false;
}

void TopPanelProxy::ShowBtn(bool show) {
    if (ItemGO) ItemGO->SetActive(show);
}

void TopPanelProxy::Update() {
    timePanelProxy->Update();
}

// Needs both a floor ready to unlock and a camera away from it, since the shortcut only moves the
// camera there.
void TopPanelProxy::RefreshNewFloorTip() {
    // IsClosest holds while the camera is far (more than 9 units) from the top of the tower.
    bool show = FactoryMgr::Instance().IsLastFloorCanUnlock() && CameraViewMgr::Instance().IsClosest();
    Util::SetExpandActive(btnNewFloor, show);
}

// Without a description the badge is hidden and its old text stays in place, unseen.
void TopPanelProxy::RefreshBoost() {
    std::optional<std::string> des = BoostMgr::Instance().GetBoostMulDes();
    if (des && txtMultiple) txtMultiple->SetText(*des);
    Util::SetExpandActive(btnMultiple, des.has_value());
}

void TopPanelProxy::OnRefreshNewFloor(const Payload& /*objs*/) {
    RefreshNewFloorTip();
}

void TopPanelProxy::OnShowTopPanel(const Payload& /*objs*/) {
    if (ItemGO && !ItemGO->activeSelf()) ItemGO->SetActive(true);
}

// Hiding keeps the subscriptions, so a later ShowTopPanel can still bring the panel back.
void TopPanelProxy::OnHideTopPanel(const Payload& /*objs*/) {
    if (ItemGO && ItemGO->activeSelf()) ItemGO->SetActive(false);
}

void TopPanelProxy::OnTotalBoostMulChange(const Payload& /*objs*/) {
    RefreshBoost();
}
