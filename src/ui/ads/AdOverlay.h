#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdScreens.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The stand-in ad's screen: the template "AdOverlay" on the system layer, hidden between ads.
class AdOverlay final : public OrvoGames::IAdScreen {
public:
    // Made under the UI root (made first when there is none); nothing without the root or the template.
    static std::unique_ptr<AdOverlay> Make(std::function<void()> onClose);
    explicit AdOverlay(engine::GameObject* overlay);

    void Show(const std::string& title) override;
    void SetCountdown(const std::string& text) override;
    void Hide() override;

private:
    engine::GameObject* overlay_ = nullptr;
    engine::Text* txtCountdown_ = nullptr;
    engine::Text* txtTitle_ = nullptr;
};
