#pragma once

#include <string>
#include <vector>

#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"

class FloorInfo;

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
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
    engine::Text* txtHead = nullptr;
    engine::Text* txtWorker = nullptr;

    // "Floor 2 is open"; "Wolf earns 20/s" (the income without a name when the table has none).
    static std::string HeadText(const FloorInfo& info);
    static std::string WorkerText(const FloorInfo& info);

private:
    void RecycleToilet();
    ButtonHandlers buttons_;
};
