/*
 * Plays a burst by sending the child objects out in a rough ring while their images fade, then
 * hiding them again. Awake collects the children, Play starts one move and one fade for each plus
 * a delay that ends the burst, and Stop cuts all of these short.
 */
#include "hud/UiCoinBurst.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void UiCoinBurst::Load(const nlohmann::json& props) {
    radius = props.value("radius", radius);
    time = props.value("time", time);
}

// Only direct children present now take part; ones added later are not picked up.
void UiCoinBurst::Awake() {
    coins_.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& coin = transform().GetChild(i)->gameObject();
        coins_.push_back(&coin);
        coin.SetActive(false);
    }
}

void UiCoinBurst::Play() {
    // A replay first kills the running tweens, so an old end delay cannot hide the new coins.
    Stop();
    playing_ = true;
    ++playCount_;
    auto& random = engine::Engine::Current().random();
    const float step = coins_.empty() ? 0.0f : 6.2831853f / static_cast<float>(coins_.size());
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        engine::GameObject* coin = coins_[i];
        // Eight coins stand 45 degrees apart, each turned by up to 0.3 radians (about 17 degrees)
        // either way, so the ring looks uneven.
        float angle = step * static_cast<float>(i) + random.Range(-0.3f, 0.3f);
        float reach = radius * random.Range(0.7f, 1.0f);
        coin->SetActive(true);
        coin->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        coin->transform().SetLocalScale(glm::vec3(1.0f));
        auto move = engine::Tweens::LocalMove(
            coin->transform(), {std::cos(angle) * reach, std::sin(angle) * reach - 40.0f, 0.0f}, time);
        move->SetEase(engine::Ease::OutQuad).SetTarget(coin);
        tweens_.push_back(move);
        if (auto* img = coin->GetComponent<engine::Image>()) {
            img->color.a = 1.0f;
            auto fade = engine::Tweens::Fade(*img, 0.0f, time);
            fade->SetEase(engine::Ease::InQuad).SetTarget(coin);
            tweens_.push_back(fade);
        }
    }
    auto end = engine::Tweens::Delay(time, [this] {
        playing_ = false;
        for (auto* coin : coins_) coin->SetActive(false);
        tweens_.clear();
    });
    // Tied to this object and not to a coin, because the callback uses the component's own state.
    end->SetTarget(&gameObject());
    tweens_.push_back(end);
}

void UiCoinBurst::Stop() {
    // The list is emptied before the kills, so it is never walked while something changes it.
    auto running = std::move(tweens_);
    tweens_.clear();
    for (auto& t : running)
        if (t) t->Kill();
    for (auto* coin : coins_) coin->SetActive(false);
    playing_ = false;
}
