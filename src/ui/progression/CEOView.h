#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CEOInfo;
class ChildBinder;

// One manager card of the roster: portrait, level, skills and the level-up price.
class CEOView {
public:
    explicit CEOView(const ChildBinder& at);
    ~CEOView();
    CEOView(const CEOView&) = delete;
    CEOView& operator=(const CEOView&) = delete;

    // The manager's skills at its level, one line each ("+20% profit of every floor").
    // The manager's name in the player's language (the table's name is the key).
    static std::string NameText(const CEOInfo& info);
    static std::string SkillText(const CEOInfo& info);
    // Diamonds for the next level, as the cards show them.
    static std::string CostText(const CEOInfo& info);

    void SetData(CEOInfo* info);
    void Refresh();
    void Clear();
    void OnUpgradeClick();

    engine::GameObject* go = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::GameObject* imgLock = nullptr;
    CEOInfo* ceoInfo = nullptr;

private:
    int listener_ = 0;
};
