#pragma once

#include <memory>
#include <vector>

#include "progression/TipInfo.h"

// One stream of offers with its own clocks and a cap on how many are on screen at once.
class TipGroup {
public:
    virtual ~TipGroup() = default;

    virtual void Init();
    virtual void Clear() { ClearMsg(); }
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitDic() {}
    virtual void m_Update() {}
    // Offers one of the usable infos, picked uniformly; nothing when none is usable.
    virtual void RandomTip();
    virtual void ChangeShowCount(int count);

    std::vector<std::unique_ptr<TipInfo>> infoList;
    // Offers on screen.
    int curShowCount = 0;
    int maxShowCount = 2;

protected:
    static float FrameTime();
    static void SendShowTip(TipInfo* info);
};
