#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "ui/ChildBinder.h"

class CEOInfo;

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
}  // namespace engine

// One hired manager's button on the manager column; it opens the manager's window.
class CEOPanelBtnView {
public:
    explicit CEOPanelBtnView(const ChildBinder& at);
    ~CEOPanelBtnView();
    CEOPanelBtnView(const CEOPanelBtnView&) = delete;
    CEOPanelBtnView& operator=(const CEOPanelBtnView&) = delete;

    void SetData(CEOInfo* _info);
    void ClearData();
    void OnClick();

    engine::GameObject* ItemGO = nullptr;
    engine::Button* btnClick = nullptr;
    engine::Image* imgIcon = nullptr;
    CEOInfo* info = nullptr;

private:
    int listener_ = 0;
};

// The manager column ("LeftPanel/CEO"): the managers' button "Ceo00", then one button per hired
// manager, copied from the hidden template "Ceo00 (1)".
class CEOPanelProxy {
public:
    explicit CEOPanelProxy(const ChildBinder& at);
    ~CEOPanelProxy();
    CEOPanelProxy(const CEOPanelProxy&) = delete;
    CEOPanelProxy& operator=(const CEOPanelProxy&) = delete;

    void SetData();
    void ClearData();
    void RefreshList();
    void OnCEOUpgrade(const Payload& objs);

    engine::GameObject* ItemGO = nullptr;
    engine::RectTransform* rectTr = nullptr;
    engine::Button* btnCEO = nullptr;
    engine::GameObject* itemTemplate = nullptr;
    std::vector<std::unique_ptr<CEOPanelBtnView>> viewList;
    int ceoCount = -1;
    engine::GridLayoutGroup* gridLayout = nullptr;

private:
    int ceoListener_ = 0;
    Send::Subscription ceoUpgradeSub_;
    ChildBinder at_;  // for the buttons, copies of the kept one
};
