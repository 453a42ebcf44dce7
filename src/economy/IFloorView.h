#pragma once

// What a floor model asks of the view drawing it. The floor's scene view implements this and
// binds itself with FloorInfo::GetFloorView; a floor without a view simply skips these calls.
class IFloorView {
public:
    virtual ~IFloorView() = default;
    // The cool-down bar, 0..1.
    virtual void FreshCD(float progress) = 0;
    // The level-up effect.
    virtual void OnUpgrade() = 0;
};
