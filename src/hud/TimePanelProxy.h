#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "progression/FlyReward.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One row of the timer column: the time left of auto-collect or of the speed boost.
class TimeProgressView {
public:
    TimeProgressView(engine::GameObject* go, FlyRewardType type);

    void Show(bool show);
    void Refresh();

    engine::GameObject* ItemGO = nullptr;
    FlyRewardType FLyType = FlyRewardType::AutoCollect;
    bool IsShow = false;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTime = nullptr;
};

// The timer column of the top panel ("LeftPanel/TimeProgress"): a row per running effect, the
// column as high as its rows, the times redrawn once a second.
class TimePanelProxy {
public:
    explicit TimePanelProxy(engine::GameObject* go);
    ~TimePanelProxy();
    TimePanelProxy(const TimePanelProxy&) = delete;
    TimePanelProxy& operator=(const TimePanelProxy&) = delete;

    void SetData();
    void ClearData();
    // Every frame from the top panel; only while the column is active.
    void Update();
    void RefreshHeight();

    void OnAutoCollectOpen(const Payload& objs);
    void OnSpeedBoostOpen(const Payload& objs);

    engine::GameObject* ItemGO = nullptr;
    engine::RectTransform* rectTr = nullptr;
    engine::GridLayoutGroup* gridLayout = nullptr;
    float curTime = 0;
    float refreshTime = 1.0f;
    std::vector<std::unique_ptr<TimeProgressView>> viewList;
    int activeCount = -1;

private:
    TimeProgressView* ViewOf(FlyRewardType type) const;
    std::vector<Send::Subscription> subs_;
};

// A column's height for `rows` rows of its grid (cell plus vertical spacing each).
void SetColumnHeight(engine::RectTransform* rect, const engine::GridLayoutGroup* grid, int rows);
