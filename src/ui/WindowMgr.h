#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/Singleton.h"
#include "platform/core/TypeName.h"

namespace engine {
class Transform;
}

class BaseWindow;
class MaskItemView;

// Owns every window (made once from "ui/Win_<name>" on first use, kept for the run), the list of
// open windows in opening order, and the pool of dimming masks.
class WindowMgr : public Singleton<WindowMgr> {
public:
    WindowMgr();
    ~WindowMgr() override;

    void Init() {}
    void Clear();

    template <class T>
    void OpenWindow() {
        OpenWindow(engine::TypeName<T>());
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(std::string(engine::TypeName<T>()));
    }
    void OpenWindow(std::string_view name);
    void CloseWindow(const std::string& winName);
    void CloseGroupWindow(int group);
    BaseWindow* GetWindow(std::string_view name);
    MaskItemView* GetMaskView(engine::Transform& window);

    bool IsOpen(std::string_view name) const;
    bool Owns(const BaseWindow* window) const;

    tsl::ordered_map<std::string, BaseWindow*> allList;
    std::vector<std::string> openList;
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

private:
    BaseWindow* InstantiateWin(const std::string& winName);
};
