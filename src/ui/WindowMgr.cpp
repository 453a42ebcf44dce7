/*
 * Builds windows by name on first request, caches them and tracks which are open. A request runs
 * through GetWindow, which falls back to InstantiateWin, and the new object is hidden and then
 * sorted under its layer. Opening and closing keep openList in step with the calls to DoOpen and
 * DoClose. Masks are pooled separately and handed out by GetMaskView.
 */
#include "ui/WindowMgr.h"

#include <algorithm>

#include "framework/LocalAssetMgr.h"
#include "framework/Probes.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/BaseWindow.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"

// Defined here, where MaskItemView is complete, because the header only declares it and unique_ptr
// needs the full type to delete it.
WindowMgr::WindowMgr() = default;
WindowMgr::~WindowMgr() = default;

// The windows are held by raw pointer, so this forgets them without destroying their objects; the
// mask views are owned and do get destroyed.
void WindowMgr::Clear() {
    allList.clear();
    openList.clear();
    maskItemViewList.clear();
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    std::string key(name);
    if (auto it = allList.find(key); it != allList.end()) return it->second;
    BaseWindow* win = InstantiateWin(key);
    // A failed build is stored as null too, so later requests return null without loading again.
    allList[key] = win;
    return win;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    const nlohmann::json* tree = LocalAssetMgr::Instance().Load_UI(winName);
    if (!tree) {
        engine::Log::Error("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    UIRootTwoD* root = UIRootTwoD::Ensure();
    engine::GameObject* go =
        engine::Engine::Current().templates().Instantiate(*tree, "Win_" + winName, nullptr);
    go->SetActive(false);
    auto* win = go->GetComponent<BaseWindow>();
    if (!win) {
        engine::Log::Error("预制上没有挂对应的脚本:" + winName);
        // The object stays hidden under the UI root; nothing can open it.
        if (root) root->SortWindow(go->transform(), WindowType::Normal);
        return nullptr;
    }
    win->winName = winName;
    if (root) root->SortWindow(go->transform(), win->windowInfo()->windowType);
    return win;
}

void WindowMgr::OpenWindow(std::string_view nameView) {
    std::string name(nameView);
    BaseWindow* win = GetWindow(name);
    if (!win) {
        engine::Log::Error("open window fail window is null " + name);
        return;
    }
    if (win->hasOpen) return;
    // Runs before the name joins openList, so the new window cannot be closed with its own group.
    if (int group = win->windowInfo()->group; group != 0) CloseGroupWindow(group);
    openList.push_back(name);
    win->transform().SetAsLastSibling();
    win->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* win = GetWindow(winName);
    if (!win) {
        engine::Log::Error("open window fail window is null " + winName);
        return;
    }
    if (!win->hasOpen) return;
    std::erase(openList, winName);
    win->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // Iterates over a copy because closing a window erases its name from openList, which would
    // invalidate the loop.
    std::vector<std::string> copy = openList;
    for (const auto& name : copy) {
        auto it = allList.find(name);
        if (it == allList.end() || !it->second) continue;
        if (it->second->windowInfo()->group == group) it->second->CloseWindow();
    }
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform& window) {
    MaskItemView* view = nullptr;
    for (auto& m : maskItemViewList)
        if (m->State == UIMaskState::None) {
            view = m.get();
            break;
        }
    if (!view) {
        const nlohmann::json* tree = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        if (!tree) return nullptr;
        engine::GameObject* go = engine::Engine::Current().templates().Instantiate(*tree, "Mask", nullptr);
        maskItemViewList.push_back(std::make_unique<MaskItemView>(go));
        view = maskItemViewList.back().get();
    }
    view->SetData(window);
    return view;
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

bool WindowMgr::Owns(const BaseWindow* window) const {
    // Compares addresses only, so the pointer is not dereferenced; null gives false even when a
    // failed build left a null entry.
    for (const auto& [name, w] : allList)
        if (w == window) return window != nullptr;
    return false;
}
