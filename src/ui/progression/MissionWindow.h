#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "ui/BaseWindow.h"
#include "ui/progression/MissionView.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The three mission slots as cards.
class MissionWindow final : public BaseWindowWrapper<MissionWindow> {
public:
    static constexpr std::string_view kPrefabPath = "Root/BG/missions/mission";

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // One card per slot, in slot order; spare cards are hidden.
    void RefreshList();
    // A slide-out ended.
    void CheckAnim();

    void OnMissionComplete(const Payload& objs);
    void OnMissionValueChange(const Payload& objs);

    // A collected card is sliding out.
    bool inAnim = false;
    engine::Button* btnClose = nullptr;
    engine::GameObject* viewPrefab = nullptr;
    std::vector<std::unique_ptr<MissionView>> viewList;

private:
    int closeListener_ = 0;
    std::vector<Send::Subscription> subs_;
};
