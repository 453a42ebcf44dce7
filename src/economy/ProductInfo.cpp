#include "economy/ProductInfo.h"

#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "platform/Engine.h"
#include "refdata/RefFloor.h"

void ProductInfo::SetData(::FloorInfo* _floorInfo) {
    FloorInfo = _floorInfo;
    Progress = 0;
    curTime = 0;
    productMoveTime = ::FloorInfo::ProductMoveTime;
    State = ItemState::InUse;
    ProductType = _floorInfo->RefFloor->ProductType;
}

void ProductInfo::ClearData() {
    if (FloorInfo) FloorInfo->RemoveProductInfo(this);
    FloorInfo = nullptr;
    State = ItemState::None;
}

void ProductInfo::Update(float speedMul) {
    if (State == ItemState::None || !FloorInfo) return;
    curTime += engine::Engine::Current().time().deltaTime() * speedMul;
    Progress = curTime / productMoveTime;
    if (Progress >= 1.0f) {
        curTime = 0;
        ::FloorInfo* floor = FloorInfo;
        // Looks only: the strike earns, an arriving product does not earn a second time.
        Send::SendMsg(SendType::ProductMoveComplete, floor->RefFloor->FloorID, SID, this);
        ClearData();
    }
}
