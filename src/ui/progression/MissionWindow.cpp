/*
 * Shows the current missions of MissionMgr as a pool of MissionView cards and passes two
 * broadcasts on to them. A value change refreshes the whole list at once. A completion only starts
 * the slide-out of the matching card; when that ends, the card calls CheckAnim, and the refresh in
 * there brings in the slot's next mission. The window owns the cards, and each card refers back to
 * it.
 */
#include "ui/progression/MissionWindow.h"

#include <algorithm>
#include <string>

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/MissionMgr.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

void MissionWindow::InitCtrl() {
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    viewPrefab = BindChild(kPrefabPath);
    Util::SetExpandActive(viewPrefab, false);
}

void MissionWindow::OnPreOpen() {
    RefreshList();
}

void MissionWindow::InitMsg() {
    subs_.push_back(Send::Subscribe(SendType::MissionComplete,
                                    BroadcastCallBack::Of<&MissionWindow::OnMissionComplete>(this)));
    subs_.push_back(Send::Subscribe(SendType::MissionValueChange,
                                    BroadcastCallBack::Of<&MissionWindow::OnMissionValueChange>(this)));
    if (btnClose && closeListener_ == 0)
        closeListener_ = AddClickListener(btnClose, [this] { CloseWindow(); });
}

void MissionWindow::ClearMsg() {
    // InitMsg appends to this list without a test, so it has to be emptied here or the next
    // InitMsg would subscribe the handlers twice.
    subs_.clear();
    if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    closeListener_ = 0;
}

void MissionWindow::RefreshList() {
    const auto& missions = MissionMgr::Instance().CurMissionList;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (i >= viewList.size()) {
            engine::GameObject* parent = viewPrefab ? viewPrefab->parent() : nullptr;
            engine::GameObject* go = WindowParts::CopyTemplateChild("ui/Win_MissionWindow", kPrefabPath,
                                                                    parent, "mission_" + std::to_string(i));
            if (!go) return;
            viewList.push_back(std::make_unique<MissionView>(*this, Binder().At(go, kPrefabPath)));
        }
        // Cards on their way out are called too; they store the mission and put off drawing it.
        viewList[i]->SetData(missions[i].get());
    }
    for (std::size_t i = missions.size(); i < viewList.size(); ++i) viewList[i]->ClearData();
}

void MissionWindow::CheckAnim() {
    // Two cards can be leaving at once, so the flag is worked out from all of them and not simply
    // cleared. The card that calls has already dropped its tween and no longer counts.
    inAnim = std::any_of(viewList.begin(), viewList.end(), [](const auto& v) { return v->SlidingOut(); });
    RefreshList();
}

void MissionWindow::OnMissionComplete(const Payload& objs) {
    int index = Arg<int>(objs, 0);
    inAnim = true;
    for (auto& view : viewList) view->CheckComplete(index);
}

void MissionWindow::OnMissionValueChange(const Payload&) {
    RefreshList();
}
