#pragma once

#include "framework/SystemLanguage.h"
#include "platform/scene/Component.h"
#include "refdata/RefEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class AchievementData;
class ChildBinder;

// One row of the achievement list: reward, goal, progress and the claim button. Lives on a cell
// of the recycling list, so it is given another achievement as the list scrolls.
class AchievementView final : public engine::Component {
public:
    // Finds the row's parts; once.
    void Init(const ChildBinder& at);
    void SetData(AchievementData* data);
    void Refresh();
    void OnCompleteClick();
    void OnDestroy() override;

    engine::GameObject* ItemGO = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtFill = nullptr;
    engine::Image* imgFill = nullptr;
    engine::GameObject* imgComplete = nullptr;
    engine::Button* btnComplete = nullptr;
    engine::GameObject* unActive = nullptr;

    AchievementData* data = nullptr;
    int achievementID = 0;
    SystemLanguage shownLanguage = SystemLanguage::English;
    FactoryType factoryType = FactoryType::Chicken;

private:
    bool inited_ = false;
    int listener_ = 0;
};
