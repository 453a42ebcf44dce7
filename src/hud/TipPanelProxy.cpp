/*
 * Offers tips as buttons in a column and passes a tapped one to the window for its kind. OnShowTip
 * takes a TipInfo from the ShowTip message and puts it on a free button, or on a new copy of the
 * template. OnClick frees that button, then either a window takes the tip or the tip is recycled.
 * The views do not own the TipInfo; they hold a pointer to it from Show until the tap.
 */
#include "hud/TipPanelProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/Util.h"
#include "hud/TimePanelProxy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/TipGiftInfo.h"
#include "progression/TipInfo.h"
#include "ui/TemplateCopy.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"
#include "ui/economy/GoldItemWindow.h"
#include "ui/progression/TipGiftWindow.h"
#include "ui/progression/TipGuideWindow.h"

TipBtnView::TipBtnView(const ChildBinder& at, TipPanelProxy* panel) : go(at.root()), tipPanel(panel) {
    btnTip = at.Bind<engine::Button>("BtnInformation");
    imgIcon = at.Bind<engine::Image>("BtnInformation/Image");
    listener_ = AddClickListener(btnTip, [this] { OnClick(); });
}

// The click callback captures this view, so it has to be removed before the view is gone.
TipBtnView::~TipBtnView() {
    Util::RemoveListener(btnTip, listener_);
}

void TipBtnView::Show(TipInfo* info) {
    tipInfo = info;
    // The factory is remembered as it was when the tip appeared, so a later change of factory does
    // not alter what GoldItemWindow is given.
    factoryID = FactoryMgr::Instance().CurFactoryID();
    isShow = true;
    if (info && imgIcon) {
        std::string icon = info->GetIconStr(true, factoryID);
        if (imgIcon->spriteName() != icon) Util::SetSprite(imgIcon, icon, "UI");
    }
    if (go) {
        // A reused button may sit anywhere in the column; moving it to the end keeps the tips in
        // order of arrival.
        go->transform().SetAsLastSibling();
        go->SetActive(true);
    }
}

void TipBtnView::OnClick() {
    TipInfo* info = tipInfo;
    // The button is free again before any window opens: a window may offer the next tip at once.
    tipInfo = nullptr;
    isShow = false;
    Util::SetExpandActive(go, false);
    // isShow is already false here, so the column shrinks by this row.
    if (tipPanel) tipPanel->RefreshHeight();
    if (!info) return;
    bool handed = false;
    if (info->tipType == TipType::Gift) {
        // If the cast fails, gift is null, both branches are skipped and the tip ends in Recycle
        // below.
        auto* gift = dynamic_cast<TipGiftInfo*>(info);
        if (gift && gift->refTipGift.TipGiftType == TipGiftType::GoldProduct) {
            if (GoldItemWindow* win = GoldItemWindow::Instance()) {
                win->OpenWindow(gift, factoryID);
                handed = true;
            }
        } else if (gift && gift->refTipGift.TipGiftType == TipGiftType::Cash) {
            if (TipGiftWindow* win = TipGiftWindow::Instance()) {
                win->OpenWindow(info);
                handed = true;
            }
        }
    } else if (info->tipType == TipType::Guide) {
        // Unlike the gift windows, this one is filled first and then opened through WindowMgr, and
        // the tip's Click is called here.
        if (TipGuideWindow* win = TipGuideWindow::Instance()) {
            win->SetData(info);
            WindowMgr::Instance().OpenWindow<TipGuideWindow>();
            info->Click();
            handed = true;
        }
    }
    // No window took the offer (none for its kind, or its template is missing): its slot goes
    // back here, or its stream would stay at its cap for the rest of the run.
    if (!handed) info->Recycle();
}

TipPanelProxy::TipPanelProxy(const ChildBinder& at) : ItemGO(at.root()), at_(at) {
    engine::GameObject* go = at.root();
    if (!go) return;
    rectTr = go->GetComponent<engine::RectTransform>();
    gridLayout = go->GetComponent<engine::GridLayoutGroup>();
    itemTemplate = at.BindChild("tip");
    Util::SetExpandActive(itemTemplate, false);
}

TipPanelProxy::~TipPanelProxy() = default;

void TipPanelProxy::SetData() {
    RefreshHeight();
    showTipSub_ = Send::Subscribe(SendType::ShowTip, BroadcastCallBack::Of<&TipPanelProxy::OnShowTip>(this));
}

// Only new tips stop coming; buttons already shown stay in the column and still answer taps.
void TipPanelProxy::ClearData() {
    showTipSub_.reset();
}

void TipPanelProxy::OnShowTip(const Payload& objs) {
    TipInfo* info = Arg<TipInfo*>(objs, 0);
    if (!info) return;
    TipBtnView* view = nullptr;
    // The first idle view is reused, so copies are made only when all are busy: with two tips
    // showing, a third creates "tip3".
    for (auto& v : viewList)
        if (!v->isShow) {
            view = v.get();
            break;
        }
    if (!view && itemTemplate) {
        if (engine::GameObject* copy = CopyFromWindowTemplate(*itemTemplate)) {
            copy->SetName("tip" + std::to_string(viewList.size() + 1));
            // Views are held by pointer so their addresses survive growth of the vector, which
            // their click callbacks rely on. Each view also keeps this panel's address for
            // RefreshHeight.
            viewList.push_back(std::make_unique<TipBtnView>(at_.At(copy, "tip"), this));
            view = viewList.back().get();
        }
    }
    if (!view) {
        // Nowhere to show it: give the slot back rather than hold it for ever.
        info->Recycle();
        return;
    }
    view->Show(info);
    RefreshHeight();
}

// Counts the views in use, not all those created, since idle ones remain in the list. The height
// is rewritten only when that count changes, and on the first call, as activeCount differs from
// any real count until then.
void TipPanelProxy::RefreshHeight() {
    int n = 0;
    for (const auto& v : viewList) n += v->isShow ? 1 : 0;
    if (n == activeCount) return;
    activeCount = n;
    SetColumnHeight(rectTr, gridLayout, n);
}
