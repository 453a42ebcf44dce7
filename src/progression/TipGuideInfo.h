#pragma once

#include <string_view>

#include "progression/TipInfo.h"
#include "refdata/RefTipGuide.h"

class TipGuide;

// A hint that leads to a feature. Offered until the player opens it; after every guide has been
// opened once they all come back for a second pass, and a guide opened twice never returns.
class TipGuideInfo : public TipInfo {
public:
    static constexpr std::string_view TIP_GUIDE_KEY = "TIP_GUIDE_KEY";
    static constexpr std::string_view SHOW_TIP_GUIDE_KEY = "SHOW_TIP_GUIDE_KEY";

    void Init(TipGuide* group, TipType type, const RefTipGuide& row);

    // How often the player has opened this guide; saved.
    int ShowCount() const { return m_showCount; }
    void SetShowCount(int value);
    // Still wanted; saved.
    bool IsShow() const { return m_isShow; }
    void SetIsShow(bool value);

    // Puts the guide on screen and takes a slot of the group.
    void Use() override;
    // The window closed: a new cool-down, and the slot goes back.
    void Recycle() override;
    // Runs the cool-down of a wanted guide.
    void m_Update() override;
    void Reset() override;
    bool IsCanReset() const override { return m_showCount < 2; }
    void Click() override;
    // The row's own icon; the common tip icon when the row names none.
    std::string GetIconStr(bool isBtnIcon, int _factoryID) const override;

    // Whether the guide has something to lead to right now.
    bool CheckCanUse() const;

    TipGuide* tipGuide = nullptr;
    RefTipGuide refTipGuide;
    // Cool-down left, seconds.
    float curTime = 0;

private:
    int m_showCount = 0;
    bool m_isShow = true;
};
