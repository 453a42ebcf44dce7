#include "hud/GuideHandProxy.h"

#include <cmath>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"
#include "ui/economy/UpgradeTap.h"

namespace {

// Above this line of the canvas a hand pointing down would leave the screen: it points up from below.
constexpr float kPointUpBelow = 360.0f;
constexpr float kBobHeight = 18.0f;
constexpr float kBobSpeed = 6.0f;
// The bob moves in steps, this many a second: smooth enough to the eye, and the frames between
// two steps are the same picture, which the window does not draw again.
constexpr double kBobSteps = 16.0;
// Seconds between two searches for the target on the screen (the camera moves it slowly).
constexpr double kLocateEvery = 0.1;

}  // namespace

GuideHandProxy::GuideHandProxy(engine::GameObject* hand, engine::Button* collect)
    : hand_(hand), collect_(collect) {
    if (!hand_) return;
    image_ = hand_->GetComponent<engine::Image>();
    rect_ = hand_->GetComponent<engine::RectTransform>();
    hand_->SetActive(false);
}

void GuideHandProxy::Hide() {
    target_ = FirstGuide::Target::None;
    if (hand_ && hand_->activeSelf()) hand_->SetActive(false);
}

engine::GameObject* GuideHandProxy::TargetObject(FirstGuide::Target target) const {
    FactoryView* view = FactoryViewMgr::Instance().currentFactoryView;
    switch (target) {
        case FirstGuide::Target::FreeCard:
            return view && view->FactoryUI().btnUnlock ? &view->FactoryUI().btnUnlock->gameObject() : nullptr;
        case FirstGuide::Target::Collect:
            return collect_ ? &collect_->gameObject() : nullptr;
        case FirstGuide::Target::FloorUpgrade: {
            FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
            FloorView* floor =
                view && factory ? view->GetFloorViewWithID(factory->GetFirstFloorID()) : nullptr;
            return floor && floor->floorUI && floor->floorUI->btnUpgrade
                       ? &floor->floorUI->btnUpgrade->gameObject()
                       : nullptr;
        }
        case FirstGuide::Target::None:
            return nullptr;
    }
    return nullptr;
}

void GuideHandProxy::Update() {
    if (!hand_ || !rect_ || guide_.done()) {
        if (hand_ && hand_->activeSelf()) Hide();
        return;
    }
    FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    const FloorInfo* first = factory ? factory->GetFloorInfoFromID(factory->GetFirstFloorID()) : nullptr;
    FirstGuide::Facts facts;
    facts.floorOneLevel = first ? first->Level() : 0;
    facts.cash = CurrencyMgr::Instance().Gold();
    facts.store = factory ? factory->Coin() : 0;
    facts.floorOneAffordable = first && first->PlanUpgrade(UpgradeTap::Amount()).CanBuy();
    FirstGuide::Target target = guide_.Update(facts);
    engine::GameObject* aim = TargetObject(target);
    if (!aim || !aim->activeInHierarchy()) {
        Hide();
        return;
    }
    auto& eng = engine::Engine::Current();
    double now = eng.time().unscaledTime();
    if (aim != located_ || now >= nextLocate_) {
        located_ = aim;
        nextLocate_ = now + kLocateEvery;
        point_ = eng.ui().ScreenPointOf(*aim);
    }
    glm::vec2 canvas = eng.ui().canvasSize();
    const auto& point = point_;
    if (!point || point->x < 0 || point->y < 0 || point->x > canvas.x || point->y > canvas.y) {
        Hide();
        return;
    }
    target_ = target;
    // The free card's title sits right above its button: that hand comes from below.
    bool up = point->y < kPointUpBelow || target == FirstGuide::Target::FreeCard;
    if (up != pointsUp_ || !hand_->activeSelf()) {
        pointsUp_ = up;
        Util::SetSprite(image_, up ? "guide_hand_up" : "guide_hand", "UI");
        // The fingertip is the pivot: the bottom edge of the downward hand, the top of the upward one.
        rect_->pivot = {0.5f, up ? 0.0f : 1.0f};
    }
    double step = std::floor(now * kBobSteps) / kBobSteps;
    float bob = kBobHeight * 0.5f * (1.0f + std::sin(static_cast<float>(step) * kBobSpeed));
    // Off the centre, so the price or amount on the button stays readable.
    glm::vec2 tip = *point + glm::vec2(40.0f, up ? 30.0f + bob : 10.0f - bob);
    rect_->SetAnchoredPosition(tip);
    if (!hand_->activeSelf()) hand_->SetActive(true);
}
