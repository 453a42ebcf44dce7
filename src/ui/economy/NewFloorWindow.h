#pragma once

#include <vector>

#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"

class FloorInfo;

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

// Announces a newly opened floor (its animal) or a newly reached toilet of the victim line.
class NewFloorWindow final : public BaseWindowWrapper<NewFloorWindow> {
public:
    // Shows the floor's animal (chicken, cow or sheep, as its factory), in the model made once per
    // floor number and kept for later showings.
    void SetData(FloorInfo* info);
    // Shows toilet model number `step` instead of the animals (a toilet announcement holds no floor).
    void ShowToilet(int step);

    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOKClick();

    engine::GameObject* animalModelParent = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Animator* anim = nullptr;
    std::vector<engine::GameObject*> chickenList;
    FloorInfo* floorInfo = nullptr;
    int FloorID = 0;
    engine::GameObject* toilet = nullptr;
    engine::GameObject* toiletModel = nullptr;

private:
    void RecycleToilet();
    ButtonHandlers buttons_;
};
