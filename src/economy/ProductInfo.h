#pragma once

#include <string>

#include "economy/ItemState.h"
#include "refdata/RefEnums.h"

class FloorInfo;

// One product moving along a floor's line; pooled by its factory and reused once idle.
class ProductInfo {
public:
    explicit ProductInfo(std::string _sid) : SID(std::move(_sid)) {}

    void SetData(::FloorInfo* _floorInfo);
    void ClearData();
    void Update(float speedMul);
    // Update with the frame's step on the floor's clock (frame time x speedMul) already worked out.
    // Inline: every product on the belt takes this step every frame.
    void Advance(float clockStep) {
        if (State == ItemState::None || !FloorInfo) return;
        Step(clockStep);
    }
    // Advance for a product on its floor's belt, which is bound and in use (SetData puts it there,
    // ClearData takes it off before it lets go).
    void Step(float clockStep) {
        curTime += clockStep;
        Progress = curTime / productMoveTime;
        if (Progress >= 1.0f) Arrive();
    }
    bool IsComplete() const { return Progress >= 1.0f; }

    std::string SID;
    ItemState State = ItemState::None;
    ::FloorInfo* FloorInfo = nullptr;
    float Progress = 0;
    ::ProductType ProductType = ::ProductType{};
    float curTime = 0;
    float productMoveTime = 0;

private:
    // The end of the belt: announced, and the product is free again.
    void Arrive();
};
