#include "scene/ProductView.h"

#include <algorithm>
#include <cstring>

#include "economy/ProductInfo.h"
#include "platform/Engine.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

ProductView::ProductView(engine::GameObject* itemGO, ::ProductType type)
    : ProductType(type), itemGO_(itemGO), trans_(itemGO ? &itemGO->transform() : nullptr) {}

void ProductView::SetData(::ProductInfo* info, engine::Transform* start, engine::Transform* target) {
    ProductInfo = info;
    FloorInfo = info ? info->FloorInfo : nullptr;
    startPoint = start;
    targetPoint = target;
    State = ItemState::InUse;
    SID = info ? info->SID : std::string();
    // The belt's ends in the product's parent space, once: they sit on the same floor, so they
    // stay put in that space while the floor slides, and each frame is one local move.
    if (trans_ && start && target) {
        engine::Transform* parent = trans_->parent();
        localStart_ = parent ? parent->InverseTransformPoint(start->position()) : start->position();
        localTarget_ = parent ? parent->InverseTransformPoint(target->position()) : target->position();
    }
    SetPos();
    Refresh();
    if (itemGO_) itemGO_->SetActive(true);
}

void ProductView::ClearData() {
    ProductInfo = nullptr;
    SID.clear();
    if (scaleTW) {
        scaleTW->Kill();
        scaleTW.reset();
    }
    FloorInfo = nullptr;
    if (itemGO_) itemGO_->SetActive(false);
    State = ItemState::None;
}

void ProductView::Refresh() {
    if (!ProductInfo || !trans_) return;
    // Eggs lie the other way round on the belt.
    if (ProductType == ::ProductType::Egg) {
        if (!eggTurn_ || std::memcmp(&trans_->localRotation(), &*eggTurn_, sizeof(glm::quat)) != 0) {
            trans_->SetLocalEulerAngles({0, 180, 0});
            eggTurn_ = trans_->localRotation();
        }
    }
    if (scaleTW) scaleTW->Kill();
    // A view that grew to full size before: growing from full size to full size would write the
    // same scale every frame, so it needs no tween.
    if (trans_->localScale() == glm::vec3(1.0f)) {
        scaleTW.reset();
        return;
    }
    scaleTW = engine::Tweens::Scale(*trans_, glm::vec3(1.0f), kGrowTime);
    scaleTW->OnComplete([this] { scaleTW.reset(); });
}

void ProductView::Update() {
    // Only the picture shows where a product is: a fast-forward that draws nothing skips it.
    if (ProductInfo && engine::Engine::Current().poses().pictureDue()) SetPos();
}

void ProductView::SetPos() {
    if (!ProductInfo || !trans_ || !startPoint || !targetPoint) return;
    float t = std::clamp(ProductInfo->Progress, 0.0f, 1.0f);
    trans_->SetLocalPosition(localStart_ + (localTarget_ - localStart_) * t);
}

void ProductView::Complete() {
    ClearData();
}
