#pragma once

#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "refdata/RefEnums.h"
#include "ui/BaseWindow.h"

namespace engine {
class Button;
class GameObject;
class RecycleList;
class ScrollRect;
class Text;
}  // namespace engine

class AchievementData;

// The current world's achievements in a recycling list, the world's profit multiplier, and the
// panel that announces a claim.
class AchievementWindow final : public BaseWindowWrapper<AchievementWindow> {
public:
    static constexpr std::string_view kTotalText = "World profit X{0}";

    // The reward line of an achievement: a profit of 0.5 reads "+50 % world profit".
    static std::string RewardText(FactoryType type, float profit);
    // The list row of the achievement with that table index: "achievement_<index>".
    static std::string CellName(int index);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;

    // Shows the claim panel; called by the row that was claimed.
    void ShowComplete(FactoryType type, float profit);
    void OnOKClick();
    // The world's profit multiplier as the floors apply it.
    void RefreshTotal();

    engine::Button* btnClose = nullptr;
    engine::GameObject* viewPrefab = nullptr;
    engine::RecycleList* circularScroll = nullptr;
    std::vector<AchievementData*> dataList;
    engine::GameObject* completePanel = nullptr;
    engine::Text* txtTip = nullptr;
    engine::Button* btnOK = nullptr;
    engine::ScrollRect* SR = nullptr;
    engine::Text* txtTotal = nullptr;

private:
    void OnCell(engine::GameObject* cell, int id);
    engine::Routine ScrollTopNextFrame();

    int closeListener_ = 0;
    int okListener_ = 0;
};
