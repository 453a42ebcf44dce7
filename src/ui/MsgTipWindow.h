#pragma once

#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "ui/BaseWindow.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

// The short floating notice: shown for closeTime seconds, then a 0.5 s close, or closed early
// with its close button.
class MsgTipWindow final : public BaseWindowWrapper<MsgTipWindow> {
public:
    // The text with {0}, {1}... replaced by `objs` (used as it is when there are none).
    void ShowTip(const std::string& titleStr, const std::vector<std::string>& objs = {});

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    void OnCloseClick();

    engine::Text* txtTitle = nullptr;
    engine::Animator* m_anim = nullptr;  // on "Root/imgBG"; the notice closes without it too
    engine::Button* btnClose = nullptr;
    float curTime = 0;
    float closeTime = 1.5f;
    engine::RoutineHandle coDelay;

    static constexpr float kCloseAnimTime = 0.5f;

private:
    engine::Routine CloseRoutine();
    int closeListener_ = 0;
};
