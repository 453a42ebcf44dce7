#pragma once

#include <memory>
#include <string_view>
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
    explicit NewWorldPoint(const ChildBinder& at);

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
    // The kept point, the first of the row; the others are copies of it.
    static constexpr std::string_view kPointPath = "Root/TopBG/point/pointBg";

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
