#pragma once

#include "ui/TipInfoWindow.h"

// A hint of the tip column that leads to a feature.
class TipGuideWindow final : public TipInfoWindow<TipGuideWindow> {
public:
    // Called before the window is opened.
    void SetData(TipInfo* info);
};
