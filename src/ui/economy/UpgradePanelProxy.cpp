/*
 * Drives one research tab: it fills a recycling list with the items of one upgrade type and shows
 * or hides itself with the chosen tab. SetData loads the items and sets the count; the list calls
 * ScrollCallBack to put an item on a cell, which reads infoList by position. A tap on the title
 * goes through UpgradeWindow, which switches both tabs together.
 */
#include "ui/economy/UpgradePanelProxy.h"

#include <algorithm>
#include <string>

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "progression/UpgradeMgr.h"
#include "ui/UiClick.h"
#include "ui/economy/UpgradeView.h"
#include "ui/economy/UpgradeWindow.h"

UpgradePanelProxy::UpgradePanelProxy(const ChildBinder& at, ::UpgradeType type, engine::Button* title)
    : ItemGO(at.root()),
      Trans(ItemGO ? &ItemGO->transform() : nullptr),
      upgradeType(type),
      btnTitle(title),
      at_(at) {
    circularScroll = at.Bind<engine::RecycleList>("panel");
    SR = at.Bind<engine::ScrollRect>("panel");
    cellTemplate = at.BindChild("panel/upgrades/upgrade");
    Util::SetExpandActive(cellTemplate, false);
    // The callback keeps this object's address, so the panel must live as long as the list can
    // call it.
    if (circularScroll)
        circularScroll->SetCallback([this](engine::GameObject* cell, int id) { ScrollCallBack(cell, id); });
}

void UpgradePanelProxy::SetData() {
    infoList = UpgradeMgr::Instance().GetTypeList(upgradeType);
    if (circularScroll) circularScroll->SetCount(static_cast<int>(infoList.size()));
    // 0 means no listener, so a second SetData without ClearData adds none.
    if (btnTitle && titleListener_ == 0)
        titleListener_ = AddClickListener(btnTitle, [this] { OnTitleClick(); });
    // Every opening starts at the top of the list.
    if (SR && SR->content()) {
        // Stopped first, or a scroll still gliding could carry the list away from the top again.
        SR->StopMovement();
        SR->content()->SetAnchoredPosition({SR->content()->anchoredPosition().x, 0.0f});
        if (circularScroll) circularScroll->Refresh();
    }
}

void UpgradePanelProxy::ClearData() {
    if (btnTitle && titleListener_ != 0) btnTitle->RemoveListener(titleListener_);
    titleListener_ = 0;
}

void UpgradePanelProxy::Show(::UpgradeType current) {
    Util::SetExpandActive(ItemGO, current == upgradeType);
    // The tab's own look follows: its "on" child marks the tab shown, "off" greys the other.
    if (!btnTitle) return;
    Util::SetExpandActive(btnTitle->gameObject().Find("on"), current == upgradeType);
    Util::SetExpandActive(btnTitle->gameObject().Find("off"), current != upgradeType);
}

void UpgradePanelProxy::RefreshList() {
    if (circularScroll) circularScroll->Refresh();
}

void UpgradePanelProxy::ScrollCallBack(engine::GameObject* cell, int ID) {
    auto* view = Util::AddMissingComponent<UpgradeView>(cell);
    if (!view) return;
    // Cells are reused, so the same view can come by many times but is listed once.
    if (std::find(viewList.begin(), viewList.end(), view) == viewList.end()) viewList.push_back(view);
    // IDs start at 1: with 5 items, 1 to 5 map to indexes 0 to 4, while 0 or 6 hides the cell.
    if (ID < 1 || ID > static_cast<int>(infoList.size())) {
        view->ClearData();
        return;
    }
    UpgradeInfo* info = infoList[static_cast<std::size_t>(ID - 1)];
    // Named after the research it shows, so a script finds a row by its item, wherever it scrolled.
    if (info) cell->SetName("upgrade_" + std::to_string(info->refUpgrade.Index));
    view->SetData(at_.At(cell, "panel/upgrades/upgrade"), info);
}

void UpgradePanelProxy::OnTitleClick() {
    if (auto* window = UpgradeWindow::Instance()) window->ChangeUpgradeType(upgradeType);
}
