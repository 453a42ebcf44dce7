/*
 * Shows the remaining time of auto-collect and the speed boost, one row each, in a column that
 * fits the visible rows. Messages switch a row on or off through Show and then correct the height,
 * while Update redraws the texts at intervals from the times FactoryMgr holds. SetData subscribes
 * and ClearData unsubscribes. The height helper here also serves the manager and tip columns.
 */
#include "hud/TimePanelProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Every row counts its spacing, the last one included: cells 60 high with spacing 10 give 210 for
// three rows and 0 for none.
void SetColumnHeight(engine::RectTransform* rect, const engine::GridLayoutGroup* grid, int rows) {
    if (!rect || !grid) return;
    rect->sizeDelta.y = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows);
}

TimeProgressView::TimeProgressView(engine::GameObject* go, FlyRewardType type) : ItemGO(go), FLyType(type) {
    imgIcon = Util::GetChildControl<engine::Image>(go, "Icon");
    txtTime = Util::GetChildControl<engine::Text>(go, "Text");
}

void TimeProgressView::Show(bool show) {
    IsShow = show;
    // The text is brought up to date before the row is activated, so it does not appear with an
    // old time.
    Refresh();
    Util::SetExpandActive(ItemGO, IsShow);
}

void TimeProgressView::Refresh() {
    if (!txtTime) return;
    const FactoryMgr& factories = FactoryMgr::Instance();
    // Any type but Boost reads the collect time; the panel creates rows for just AutoCollect and
    // Boost.
    int seconds = FLyType == FlyRewardType::Boost ? factories.GetBoostTime() : factories.GetCollectTime();
    txtTime->SetText(ToolMgr::GetTimeDesc(static_cast<float>(seconds), false));
}

TimePanelProxy::TimePanelProxy(engine::GameObject* go) : ItemGO(go) {
    if (!go) return;
    rectTr = go->GetComponent<engine::RectTransform>();
    gridLayout = go->GetComponent<engine::GridLayoutGroup>();
    for (auto [path, type] :
         {std::pair{"AutoCollect", FlyRewardType::AutoCollect}, std::pair{"Boost", FlyRewardType::Boost}})
        if (engine::GameObject* row = go->Find(path)) {
            viewList.push_back(std::make_unique<TimeProgressView>(row, type));
            row->SetActive(false);  // rows show when their effect starts
        }
}

TimePanelProxy::~TimePanelProxy() = default;

TimeProgressView* TimePanelProxy::ViewOf(FlyRewardType type) const {
    for (const auto& v : viewList)
        if (v->FLyType == type) return v.get();
    return nullptr;
}

void TimePanelProxy::SetData() {
    RefreshHeight();
    // Guards against a second set of subscriptions when SetData is called again before ClearData.
    if (subs_.empty()) {
        subs_.push_back(Send::Subscribe(SendType::AutoCollectOpen,
                                        BroadcastCallBack::Of<&TimePanelProxy::OnAutoCollectOpen>(this)));
        subs_.push_back(Send::Subscribe(SendType::SpeedBoostOpen,
                                        BroadcastCallBack::Of<&TimePanelProxy::OnSpeedBoostOpen>(this)));
    }
    Util::SetExpandActive(ItemGO, true);
}

void TimePanelProxy::ClearData() {
    subs_.clear();
    Util::SetExpandActive(ItemGO, false);
}

void TimePanelProxy::OnAutoCollectOpen(const Payload& objs) {
    // The first payload item tells whether the effect has started (true) or ended (false).
    if (TimeProgressView* v = ViewOf(FlyRewardType::AutoCollect)) v->Show(Arg<bool>(objs, 0));
    RefreshHeight();
}

void TimePanelProxy::OnSpeedBoostOpen(const Payload& objs) {
    if (TimeProgressView* v = ViewOf(FlyRewardType::Boost)) v->Show(Arg<bool>(objs, 0));
    RefreshHeight();
}

void TimePanelProxy::Update() {
    if (!ItemGO || !ItemGO->activeInHierarchy()) return;
    curTime += engine::Engine::Current().time().deltaTime();
    if (curTime < refreshTime) return;
    // The excess is dropped rather than carried over: at 1.03 s the count restarts from 0. That
    // only shifts the redraws slightly, since the times shown are read from FactoryMgr, not
    // counted here.
    curTime = 0;
    for (auto& v : viewList) v->Refresh();
}

void TimePanelProxy::RefreshHeight() {
    int n = 0;
    for (const auto& v : viewList) n += v->IsShow ? 1 : 0;
    // activeCount starts at -1, so the first call sets the height to 0 for an empty column; later
    // calls touch the layout only when the number of rows changes.
    if (n == activeCount) return;
    activeCount = n;
    SetColumnHeight(rectTr, gridLayout, n);
}
