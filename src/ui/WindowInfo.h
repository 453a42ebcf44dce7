/*
 * Describes how a window template configures its window: the layer it sits on, its animations, its
 * mask and its group. The name tables tie each enum value to the text used in the template's JSON.
 * WindowMgr reads the layer when it builds a window and the group on each real opening.
 */
#pragma once

#include <glm/glm.hpp>

#include <string_view>
#include <utility>

#include "platform/core/Enum.h"
#include "platform/scene/Component.h"

enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };
enum class OpenAnimType { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };
// None also marks a pooled mask as free: WindowMgr::GetMaskView reuses the first one in this
// state.
enum class UIMaskState { None = 0, Use = 1 };

template <>
struct engine::EnumNames<WindowType> {
    // These strings are the spelling templates use, so renaming one breaks the templates that
    // contain it.
    static constexpr std::pair<WindowType, std::string_view> entries[] = {{WindowType::Normal, "Normal"},
                                                                          {WindowType::Modal, "Modal"},
                                                                          {WindowType::Tips, "Tips"},
                                                                          {WindowType::System, "System"}};
};
template <>
struct engine::EnumNames<OpenAnimType> {
    static constexpr std::pair<OpenAnimType, std::string_view> entries[] = {
        {OpenAnimType::None, "None"},
        {OpenAnimType::Position, "Position"},
        {OpenAnimType::Scale, "Scale"},
        {OpenAnimType::Alpha, "Alpha"},
        {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"},
        {OpenAnimType::Custom, "Custom"}};
};

// A window template's settings, set by the UI designer on the template's root:
//   { "type": "WindowInfo", "windowType": "Modal", "openAnimType": "Scale", "closeAnimType": "Alpha",
//     "animTime": 0.3, "closeOnEmpty": false, "mask": true, "defaultPos": [0,0,0],
//     "openPos": [0,0,0], "group": 0 }
class WindowInfo final : public engine::Component {
public:
    void Load(const nlohmann::json& props) override;

    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    // 0 means no group; opening a window with another number first closes the open windows that
    // share it.
    int group = 0;
};
