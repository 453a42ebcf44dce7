/*
 * Lists the hired managers as buttons in a HUD column below the fixed managers' button. SetData
 * fills the list, hooks the fixed button and subscribes to CEOUpgrade, whose handler runs
 * RefreshList again; ClearData drops both hooks and hides the column. RefreshList creates button
 * views on demand and hides the surplus ones for reuse, so the view list grows but does not shrink
 * while the proxy lives.
 */
#include "hud/CEOPanelProxy.h"

#include "framework/Util.h"
#include "hud/TimePanelProxy.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/CEOMgr.h"
#include "ui/TemplateCopy.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"
#include "ui/progression/CEOUpgradeWindow.h"

CEOPanelBtnView::CEOPanelBtnView(const ChildBinder& at) : ItemGO(at.root()) {
    btnClick = at.Bind<engine::Button>("BtnCeo");
    imgIcon = at.Bind<engine::Image>("BtnCeo/Image");
    listener_ = AddClickListener(btnClick, [this] { OnClick(); });
}

CEOPanelBtnView::~CEOPanelBtnView() {
    Util::RemoveListener(btnClick, listener_);
}

// With a null manager the button still shows, keeping its former icon, and OnClick ignores the
// tap.
void CEOPanelBtnView::SetData(CEOInfo* _info) {
    info = _info;
    if (info) Util::SetSprite(imgIcon, info->GetCEOIcon(), "UI");
    Util::SetExpandActive(ItemGO, true);
}

void CEOPanelBtnView::ClearData() {
    info = nullptr;
    Util::SetExpandActive(ItemGO, false);
}

void CEOPanelBtnView::OnClick() {
    if (!info) return;
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
    if (CEOUpgradeWindow* win = CEOUpgradeWindow::Instance()) win->SetData(info);
}

CEOPanelProxy::CEOPanelProxy(const ChildBinder& at) : ItemGO(at.root()), at_(at) {
    engine::GameObject* go = at.root();
    if (!go) return;
    rectTr = go->GetComponent<engine::RectTransform>();
    gridLayout = go->GetComponent<engine::GridLayoutGroup>();
    btnCEO = at.Bind<engine::Button>("Ceo00/BtnCeo");
    itemTemplate = at.BindChild("Ceo00 (1)");
    Util::SetExpandActive(itemTemplate, false);
}

CEOPanelProxy::~CEOPanelProxy() = default;

void CEOPanelProxy::SetData() {
    RefreshList();
    // A zero id means no listener, so a second SetData without ClearData does not open the window
    // twice per tap.
    if (ceoListener_ == 0)
        ceoListener_ = AddClickListener(btnCEO, [] { WindowMgr::Instance().OpenWindow("CEOWindow"); });
    ceoUpgradeSub_ =
        Send::Subscribe(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOPanelProxy::OnCEOUpgrade>(this));
    Util::SetExpandActive(ItemGO, true);
}

void CEOPanelProxy::ClearData() {
    Util::RemoveListener(btnCEO, ceoListener_);
    ceoListener_ = 0;
    ceoUpgradeSub_.reset();
    Util::SetExpandActive(ItemGO, false);
}

void CEOPanelProxy::OnCEOUpgrade(const Payload& /*objs*/) {
    RefreshList();
}

void CEOPanelProxy::RefreshList() {
    std::size_t hired = 0;
    for (const auto& ceo : CEOMgr::Instance().infoList) {
        if (!ceo || ceo->Lv() < 1) continue;
        // The count of hired managers so far is also the index of the next view. With two views
        // and a third hired manager, 2 equals the size, so a copy named "Ceo3" is made; otherwise
        // an existing view is refilled.
        if (hired == viewList.size()) {
            if (!itemTemplate) break;
            engine::GameObject* copy = CopyFromWindowTemplate(*itemTemplate);
            if (!copy) break;
            copy->SetName("Ceo" + std::to_string(hired + 1));
            viewList.push_back(std::make_unique<CEOPanelBtnView>(at_.At(copy, "Ceo00 (1)")));
        }
        viewList[hired]->SetData(ceo.get());
        ++hired;
    }
    for (std::size_t i = hired; i < viewList.size(); ++i) viewList[i]->ClearData();
    // ceoCount starts at -1, so the first pass sets the height even when nobody is hired.
    if (static_cast<int>(hired) != ceoCount) {
        ceoCount = static_cast<int>(hired);
        SetColumnHeight(rectTr, gridLayout, ceoCount + 1);  // one more row for "Ceo00"
    }
}
