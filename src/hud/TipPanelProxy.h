#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "ui/ChildBinder.h"

class TipInfo;
class TipPanelProxy;

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
}  // namespace engine

// One offer's button on the tip column. A click hands the offer to its window and frees the
// button; the window gives the offer's slot back when it closes.
class TipBtnView {
public:
    TipBtnView(const ChildBinder& at, TipPanelProxy* panel);
    ~TipBtnView();
    TipBtnView(const TipBtnView&) = delete;
    TipBtnView& operator=(const TipBtnView&) = delete;

    void Show(TipInfo* info);
    void OnClick();

    engine::GameObject* go = nullptr;
    TipInfo* tipInfo = nullptr;
    bool isShow = false;
    engine::Button* btnTip = nullptr;
    engine::Image* imgIcon = nullptr;
    int factoryID = 0;
    TipPanelProxy* tipPanel = nullptr;

private:
    int listener_ = 0;
};

// The tip column ("LeftPanel/Tip"): a button per offer of the tip streams (ShowTip), copied from
// the hidden template "tip" when every button is busy.
class TipPanelProxy {
public:
    explicit TipPanelProxy(const ChildBinder& at);
    ~TipPanelProxy();
    TipPanelProxy(const TipPanelProxy&) = delete;
    TipPanelProxy& operator=(const TipPanelProxy&) = delete;

    void SetData();
    void ClearData();
    void RefreshHeight();
    void OnShowTip(const Payload& objs);

    engine::GameObject* ItemGO = nullptr;
    engine::RectTransform* rectTr = nullptr;
    engine::GridLayoutGroup* gridLayout = nullptr;
    engine::GameObject* itemTemplate = nullptr;
    std::vector<std::unique_ptr<TipBtnView>> viewList;
    int activeCount = -1;

private:
    Send::Subscription showTipSub_;
    ChildBinder at_;  // for the buttons, copies of the kept one
};
