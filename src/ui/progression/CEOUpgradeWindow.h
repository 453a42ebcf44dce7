#pragma once

#include "ui/BaseWindow.h"

class CEOInfo;

// One hired manager: its level, skills and level-up.
class CEOUpgradeWindow final : public BaseWindowWrapper<CEOUpgradeWindow> {
public:
    // Called after the window is opened.
    void SetData(CEOInfo* info);

    CEOInfo* ceoInfo = nullptr;
};
