/*
 * Loads the wheel's slices and draws one by weight. InitDic adds up the weights, GetSpinIndex
 * walks the same list with a running sum, and GetSpinInfo turns the drawn Index into its slice.
 * Init must come first, as the total is 0 until then.
 */
#include "progression/SpinMgr.h"

#include <string>

#include "framework/ToolMgr.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "refdata/RefSpin.h"

void SpinMgr::Init() {
    // The wheel lives as long as the other managers.
    gameObject().DontDestroyOnLoad();
    InitDic();
}

void SpinMgr::InitDic() {
    infoList.clear();
    totalProbability = 0;
    for (const auto& [index, row] : RefSpin::cacheMap) {
        SpinInfo& info = infoList.emplace_back(row);
        if (info.refSpin.Probability < 0) {
            // A negative weight would shift every other slice's chance; it counts as none.
            engine::Log::Error("spin Probability below 0, index:" + std::to_string(index));
            // Changes only this slice's copy of the row, and does so before the weight joins the
            // total.
            info.refSpin.Probability = 0;
        }
        totalProbability += info.refSpin.Probability;
    }
}

int SpinMgr::GetSpinIndex() const {
    if (totalProbability <= 0) {
        engine::Log::Error("spin has no prize to draw");
        return 0;
    }
    // Weights 10, 30 and 60 give a roll from 1 to 100: 10 takes the first slice, 11 the second, 41
    // the third. Starting at 1 keeps a slice of weight 0 from winning.
    int r = ToolMgr::Instance().RangeWithMax(1, totalProbability);
    int sum = 0;
    for (const auto& info : infoList) {
        sum += info.refSpin.Probability;
        if (sum >= r) return info.refSpin.Index;
    }
    return 0;
}

// The pointer leads into infoList and is good until InitDic fills the list again.
const SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const auto& info : infoList)
        if (info.refSpin.Index == index) return &info;
    return nullptr;
}
