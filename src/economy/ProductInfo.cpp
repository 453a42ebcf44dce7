/*
 * Binds a pooled product to a floor, runs its clock along the belt and frees it on arrival, so one
 * object can serve many trips.
 */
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
    Advance(engine::Engine::Current().time().deltaTime() * speedMul);
}

void ProductInfo::Arrive() {
    curTime = 0;
    // Looks only: the strike earns, an arriving product does not earn a second time.
    Send::SendMsg(SendType::ProductMoveComplete, FloorInfo->RefFloor->FloorID, SID, this);
    // Must follow the message, which still reads the floor. Progress stays at 1 or above, so
    // IsComplete holds until the next SetData.
    ClearData();
}
