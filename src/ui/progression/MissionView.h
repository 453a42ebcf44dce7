#pragma once

#include "platform/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ChildBinder;
class MissionInfo;
class MissionWindow;

// One mission card: goal, progress bar, reward and the collect button. A collected card slides
// out to the right and comes back from the left with the slot's next mission.
class MissionView {
public:
    static constexpr float kSlideTime = 0.5f;

    MissionView(MissionWindow& window, const ChildBinder& at);
    ~MissionView();
    MissionView(const MissionView&) = delete;
    MissionView& operator=(const MissionView&) = delete;

    void SetData(MissionInfo* info);
    void Refresh();
    void ClearData();
    // Starts the slide-out of the card whose mission has this slot index.
    void CheckComplete(int index);
    void OnCompleteClick();
    // The collected card is still on its way out.
    bool SlidingOut() const;

    engine::GameObject* ItemGO = nullptr;
    engine::RectTransform* bg = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Text* txtFill = nullptr;  // the numbers on the bar
    engine::Text* txtReward = nullptr;
    engine::GameObject* imgBtnLock = nullptr;
    engine::Button* btnComplete = nullptr;

    MissionInfo* missionInfo = nullptr;
    engine::TweenPtr tweener;
    float offsetBgX = 750.0f;
    // The next SetData slides the card in.
    bool refreshX = false;

private:
    void SlideBg(float from, float to, bool outward);
    void StopTweener();

    MissionWindow& window_;
    int listener_ = 0;
};
