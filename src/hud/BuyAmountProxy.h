#pragma once

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The HUD's buy-amount toggle ("Root/btnBuyAmount"): x1, x10, x100, Max and round again; the
// upgrade buttons of the floors and the victim line buy that many levels a tap.
class BuyAmountProxy {
public:
    explicit BuyAmountProxy(engine::GameObject* button);
    ~BuyAmountProxy();
    BuyAmountProxy(const BuyAmountProxy&) = delete;
    BuyAmountProxy& operator=(const BuyAmountProxy&) = delete;

    void Show(bool show);
    void Refresh();
    void OnClick();

private:
    engine::GameObject* go_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Text* label_ = nullptr;
    int listener_ = 0;
};
