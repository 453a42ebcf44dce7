#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One factory of the world on the gate: a point with a tick once the factory is complete.
class NewWorldPoint {
public:
    explicit NewWorldPoint(engine::GameObject* itemGO);

    engine::GameObject* ItemGO() const { return itemGO_; }
    void Show(bool achieve);
    void Clear();

    engine::Image* imgYes = nullptr;

private:
    engine::GameObject* itemGO_;
};

// The gate to the next world: open once every factory of the current world is complete.
class NewWorldWindow final : public BaseWindowWrapper<NewWorldWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();
    void OnEnterClick();
    void OnRefreshNewWorld(const Payload& objs);

    engine::Text* txtDesc = nullptr;
    engine::Button* btnEnter = nullptr;
    engine::Image* imgUnActive = nullptr;
    engine::GameObject* pointTemplate = nullptr;
    std::vector<std::unique_ptr<NewWorldPoint>> pointList;

private:
    ButtonHandlers buttons_;
    Send::Subscription refreshSub_;
};
