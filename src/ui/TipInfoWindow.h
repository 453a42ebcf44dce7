/*
 * Binds the controls that tip dialogs share and ties the close listener and the tip's lifetime to
 * the window's hooks. Refresh runs before each opening, so whatever it reads, such as tipInfo,
 * must be set by then. Only the close button is wired here; a derived window connects btnOK to
 * OnOKClick itself.
 */
#pragma once

#include "framework/Util.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

// Only declared here: Tip must be a complete type where OnPreClose is instantiated, because that
// calls Recycle.
class TipInfo;

// The base of the tip dialogs: their common controls, the close button while open, and the
// offer, recycled when the dialog closes. `Tip` is the tip model (it arrives with the tips).
template <class T, class Tip = TipInfo>
class TipInfoWindow : public BaseWindow {
public:
    static T* Instance() { return dynamic_cast<T*>(WindowMgr::Instance().GetWindow(engine::TypeName<T>())); }
    std::string_view WindowName() const override { return engine::TypeName<T>(); }

    virtual void OnCloseClick() {}
    virtual void OnOKClick() {}
    virtual void Refresh() {}

    void InitCtrl() override {
        btnClose = Bind<engine::Button>("Root/BG/btnClose");
        btnOK = Bind<engine::Button>("Root/BG/btnOK");
        txtTitle = BindText("Root/BG/title");
        txtBtn = Bind<engine::Text>("Root/BG/btnOK/Text");
        imgIcon = Bind<engine::Image>("Root/BG/icon");
    }
    void OnPreOpen() override { Refresh(); }
    void OnOpen() override {}
    void InitMsg() override {
        if (btnClose && closeListener_ == 0)
            closeListener_ = AddClickListener(btnClose, [this] { OnCloseClick(); });
    }
    void ClearMsg() override {
        if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
        closeListener_ = 0;
    }
    void OnPreClose() override {
        BaseWindow::OnPreClose();
        // Clearing the pointer afterwards keeps a second close from recycling the same tip again.
        // An override of OnPreClose must call this one, or the tip is not recycled.
        if (tipInfo) tipInfo->Recycle();
        tipInfo = nullptr;
    }

    engine::Button* btnClose = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtBtn = nullptr;
    engine::Image* imgIcon = nullptr;
    Tip* tipInfo = nullptr;

private:
    int closeListener_ = 0;
};
