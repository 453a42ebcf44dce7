#pragma once

#include "ui/BaseWindow.h"

class FloorInfo;

// Announces a newly opened floor (its animal) or a newly reached toilet of the victim line.
class NewFloorWindow final : public BaseWindowWrapper<NewFloorWindow> {
public:
    void SetData(FloorInfo* info);
    void ShowToilet(int step);
};
