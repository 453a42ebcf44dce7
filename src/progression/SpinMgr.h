#pragma once

#include <vector>

#include "framework/Singleton.h"
#include "progression/SpinInfo.h"

// The reward wheel: its slices in table order and the weighted draw of one prize.
class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
public:
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    // The Index of the drawn slice: each wins with its weight over the total; 0 for a wheel
    // without weight.
    int GetSpinIndex() const;
    // The slice with this Index; nothing when none has it.
    const SpinInfo* GetSpinInfo(int index) const;

    std::vector<SpinInfo> infoList;
    int totalProbability = 0;

private:
    void InitDic();
};
