#include "ui/BaseWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "framework/LocalAssetMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/MaskItemView.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"

void BaseWindow::Awake() {
    AddClose();
    InitCtrl();
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void BaseWindow::ReportUnbound(std::string_view path, std::string_view control) {
    std::string key = fmt::format("{}|{}", path, control);
    if (!unbound_.insert(std::move(key)).second) return;
    if (control.empty())
        engine::Log::Error(fmt::format("{}: no child \"{}\" to bind", WindowName(), path));
    else
        engine::Log::Error(fmt::format("{}: child \"{}\" has no {} to bind", WindowName(), path, control));
}

WindowInfo* BaseWindow::windowInfo() {
    if (!m_windowInfo) m_windowInfo = gameObject().GetComponent<WindowInfo>();
    // A template without one gets the defaults rather than a crash.
    return m_windowInfo ? m_windowInfo : &fallbackInfo_;
}

void BaseWindow::AddClose() {
    if (!windowInfo()->closeOnEmpty || emptyClose) return;
    const nlohmann::json* tree = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!tree) return;
    emptyClose = engine::Engine::Current().templates().Instantiate(*tree, "EmptyClose", &gameObject());
    emptyClose->SetLayer(gameObject().layer());
    emptyClose->transform().SetAsFirstSibling();
    if (auto* btn = emptyClose->GetComponent<engine::Button>()) {
        btn->RemoveAllListeners();
        AddClickListener(btn, [this] { CloseWindow(); });
    }
}

void BaseWindow::OnClose() {
    if (mask) {
        mask->ClearData();
        mask = nullptr;
    }
    gameObject().SetActive(false);
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(std::string(WindowName()));
}

engine::CanvasGroup& BaseWindow::Group() {
    // Alpha animations need a group; a template without one gets it here.
    if (!canvasGroup) canvasGroup = Util::AddMissingComponent<engine::CanvasGroup>(&gameObject());
    return *canvasGroup;
}

void BaseWindow::ResetWindow() {
    transform().SetLocalPosition(windowInfo()->openPos);
    transform().SetLocalScale(glm::vec3(1.0f));
    if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void BaseWindow::LateUpdate() {
    if (hasOpen) FitToScreen();
}

engine::GameObject* BaseWindow::FindFitRoot() {
    auto centred = [](engine::GameObject* go) {
        auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        return rt && rt->anchorMin == glm::vec2(0.5f) && rt->anchorMax == glm::vec2(0.5f);
    };
    engine::GameObject* root = gameObject().Find("Root");
    // A root stretched over the window carries its dialog as "BG" in the middle: that one is
    // what must fit (a landscape window would cut its title and close button off otherwise).
    if (root && !centred(root))
        if (engine::GameObject* bg = root->Find("BG"); centred(bg)) return bg;
    return root;
}

void BaseWindow::FitToScreen() {
    // Looked up once: an open window fits itself every frame.
    if (!fitRect_) {
        if (!fitRoot_) fitRoot_ = FindFitRoot();
        fitRect_ = fitRoot_ ? fitRoot_->GetComponent<engine::RectTransform>() : nullptr;
    }
    auto* rect = fitRect_;
    if (!rect) return;
    // A dialog that fits as it is (every upright phone) keeps its size; a shrunk one keeps a margin
    // (canvas units) for the title and close button that stand out of it. A root stretched over the
    // window follows the canvas anyway.
    constexpr float kMargin = 48.0f, kBottomMargin = 16.0f;
    auto centred = [rect](int i) { return rect->anchorMin[i] == 0.5f && rect->anchorMax[i] == 0.5f; };
    const bool centredX = centred(0), centredY = centred(1);
    float fit = 1.0f;
    // Stretched both ways (the HUD's windows): nothing to measure, the fit is 1.
    if (!centredX && !centredY) {
        if (fitRoot_->transform().localScale() != glm::vec3(1.0f))
            fitRoot_->transform().SetLocalScale(glm::vec3(1.0f));
        return;
    }
    glm::vec2 half = engine::Engine::Current().ui().canvasSize() * 0.5f;
    glm::vec2 pos = rect->anchoredPosition(), size = rect->sizeDelta, pivot = rect->pivot;
    if (centredX) {
        float reach = std::abs(pos.x) + size.x * std::max(pivot.x, 1.0f - pivot.x);
        if (reach > half.x) fit = std::min(fit, (half.x - kMargin) / reach);
    }
    if (centredY) {
        // The title and the close button stand out of the top (y runs down), so the top keeps the
        // margin even on a window the dialog would just fit; the bottom keeps a small one.
        // The dialog shrinks about its pivot, which stays where its position puts it.
        float top = size.y * pivot.y, bottom = size.y * (1.0f - pivot.y);
        if (top > 0.0f && pos.y - top < -(half.y - kMargin))
            fit = std::min(fit, (half.y - kMargin + pos.y) / top);
        if (bottom > 0.0f && pos.y + bottom > half.y - kBottomMargin)
            fit = std::min(fit, (half.y - kBottomMargin - pos.y) / bottom);
    }
    fit = std::max(fit, 0.1f);
    glm::vec3 scale(fit, fit, 1.0f);
    if (fitRoot_->transform().localScale() != scale) fitRoot_->transform().SetLocalScale(scale);
}

void BaseWindow::StopTweener() {
    if (tweener) tweener->Kill();
    tweener = nullptr;
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    ResetWindow();
    FitToScreen();
    OnPreOpen();
    InitMsg();
    langSub_ = Send::Subscribe(SendType::LangChange, BroadcastCallBack::Of<&BaseWindow::OnLangChange>(this));
    gameObject().SetActive(true);
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::OnLangChange(const Payload&) {
    RefreshTexts();
}

BaseWindow::~BaseWindow() = default;

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    ClearMsg();
    langSub_.reset();
    OnPreClose();
    if (!needPlay) {
        StopTweener();
        OnClose();
        return;
    }
    PlayCloseAnim();
}

engine::TweenPtr BaseWindow::Animate(OpenAnimType type, bool opening) {
    WindowInfo* info = windowInfo();
    float time = info->animTime;
    engine::Transform& t = transform();
    float to = opening ? 1.0f : 0.0f;
    switch (type) {
        case OpenAnimType::Position:
            t.SetLocalPosition(opening ? info->defaultPos : info->openPos);
            return engine::Tweens::LocalMove(t, opening ? info->openPos : info->defaultPos, time);
        case OpenAnimType::Scale:
            if (opening) t.SetLocalScale(glm::vec3(0.0f));
            return engine::Tweens::Scale(t, to, time);
        case OpenAnimType::Alpha:
            if (opening) Group().alpha = 0.0f;
            return engine::Tweens::Fade(Group(), to, time);
        case OpenAnimType::ScaleAndAlpha: {
            if (opening) {
                t.SetLocalScale(glm::vec3(0.0f));
                Group().alpha = 0.0f;
            }
            // One handle for both, so stopping the animation stops the fade too; it ends with the scale.
            auto seq = engine::Tweens::NewSequence();
            seq->Append(engine::Tweens::Scale(t, to, time));
            seq->Join(engine::Tweens::Fade(Group(), to, time));
            seq->SetTarget(&gameObject());
            return seq;
        }
        case OpenAnimType::None:
        case OpenAnimType::Custom:
            break;
    }
    return nullptr;
}

void BaseWindow::PlayOpenAnim() {
    StopTweener();
    OpenAnimType type = windowInfo()->openAnimType;
    engine::TweenPtr tw = Animate(type, true);
    if (!tw) {
        OnOpen();
        if (type == OpenAnimType::Custom) engine::Log::Error("未实现");
        return;
    }
    tw->SetUpdate(true).SetEase(engine::Ease::OutQuad).OnComplete([this] {
        tweener = nullptr;
        OnOpen();
    });
    tweener = tw;
}

void BaseWindow::PlayCloseAnim() {
    StopTweener();
    OpenAnimType type = windowInfo()->closeAnimType;
    engine::TweenPtr tw = Animate(type, false);
    if (!tw) {
        OnClose();
        if (type == OpenAnimType::Custom) engine::Log::Error("未实现");
        return;
    }
    tw->SetUpdate(true).SetEase(engine::Ease::InQuad).OnComplete([this] {
        tweener = nullptr;
        OnClose();
    });
    tweener = tw;
}

void BaseWindow::AddMask() {
    if (!windowInfo()->mask) return;
    if (!mask) {
        mask = WindowMgr::Instance().GetMaskView(transform());
    } else {
        // Reopened before its close ended: the old mask goes and this opening has none.
        mask->ClearData();
        mask = nullptr;
    }
}
