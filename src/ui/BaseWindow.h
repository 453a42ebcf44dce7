#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "framework/Send.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "ui/ChildBinder.h"
#include "ui/WindowInfo.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class GameObject;
}  // namespace engine

class MaskItemView;

// The base of every window: its open and close life cycle with the animations of its WindowInfo,
// the close catcher and the mask. Windows override the hooks below (in this order).
class BaseWindow : public engine::Component {
public:
    ~BaseWindow() override;
    void Awake() override;
    // Keeps an open dialog inside the screen when the window changes shape.
    void LateUpdate() override;

    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // Releases the mask and hides the window; derived windows call it.
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // Closes this window through the window manager, by its class name.
    virtual void CloseWindow();

    void DoOpen();
    void DoClose(bool needPlay);
    // The language changed while the window is open: texts the window makes in code are made
    // again (template texts follow by themselves).
    virtual void RefreshTexts() {}
    void OnLangChange(const Payload& payload);

    WindowInfo* windowInfo();
    // The class name, which is the window's name.
    virtual std::string_view WindowName() const { return winName; }

    engine::GameObject* emptyClose = nullptr;
    MaskItemView* mask = nullptr;
    bool hasOpen = false;
    engine::TweenPtr tweener;
    engine::CanvasGroup* canvasGroup = nullptr;
    // Set by the window manager when it makes the window.
    std::string winName;

protected:
    // The window's own children by path, as InitCtrl binds them (see ChildBinder: a missing one is
    // logged once with the window's name).
    template <class T>
    T* Bind(std::string_view path) {
        return Binder().Bind<T>(path);
    }
    engine::GameObject* BindChild(std::string_view path) { return Binder().BindChild(path); }
    engine::Text* BindText(std::string_view path) { return Binder().BindText(path); }
    // The binder for the child at `path`, handed to the panel that binds its own children there.
    ChildBinder BinderAt(std::string_view path) { return Binder().Under(path); }
    ChildBinder Binder() { return ChildBinder(*this, &gameObject(), {}); }

private:
    void AddClose();
    void ResetWindow();
    // A dialog taller or wider than the screen's canvas (a landscape window) is shrunk to fit.
    void FitToScreen();
    engine::GameObject* FindFitRoot();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    friend class ChildBinder;
    // `control` empty: the child itself is missing. Each path (and control) once.
    void ReportUnbound(std::string_view path, std::string_view control);
    void StopTweener();
    engine::CanvasGroup& Group();
    engine::TweenPtr Animate(OpenAnimType type, bool opening);

    WindowInfo* m_windowInfo = nullptr;
    WindowInfo fallbackInfo_;
    // "Root", or its "BG" when the root is stretched over the window; found on the first fit.
    engine::GameObject* fitRoot_ = nullptr;
    engine::RectTransform* fitRect_ = nullptr;  // fitRoot_'s
    // What was already logged as unbound: each path (and control) once.
    std::set<std::string, std::less<>> unbound_;
    Send::Subscription langSub_;
};

// Windows derive from this with themselves as T, so others reach them as T::Instance().
template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    // The window, made (closed) on first use; nothing when its template is missing.
    static T* Instance();
    std::string_view WindowName() const override { return engine::TypeName<T>(); }
};

#include "ui/WindowMgr.h"

template <class T>
T* BaseWindowWrapper<T>::Instance() {
    // The manager keeps the window; asking it each time stays right across fresh games (tests).
    return dynamic_cast<T*>(WindowMgr::Instance().GetWindow(engine::TypeName<T>()));
}
