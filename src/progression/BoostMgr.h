#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"
#include "progression/BoostInfo.h"
#include "progression/BoostTimer.h"

// The boost items and their timers, the summed income multiplier, and the pacing of the flying
// reward offer.
class BoostMgr : public Singleton<BoostMgr> {
public:
    static constexpr float MAX_SHOW_FLY_TIME = 60.0f;

    // Lends the factories the multiplier and the offline reward (ProgressionHooks).
    BoostMgr();
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();
    void Update();

    // The summed multiplier of the running boosts; 1 when none runs.
    float GetTotalMul() const;
    void SetTotalMul();
    void AddTime(BoostType type, std::int64_t time);
    void AddBoost(int index, bool use, bool showTip);
    BoostInfo* GetInfo(int index);
    BoostTimer* GetTimer(BoostType _type);
    // Multiplier -> seconds it still had to run at the last save, fewest seconds first.
    tsl::ordered_map<float, std::int64_t> GetUseTimeDic() const;
    // "x7" while boosts run; nothing otherwise.
    std::optional<std::string> GetBoostMulDes() const;
    void QuitGame();

    // The offline gain of `income` per second over `time` seconds away, each boost counted for the
    // time it still had to run when the player left. The offline manager pays it.
    double CountBoostReward(double income, std::int64_t time) const;

    void OnSaveGame(const Payload& objs);
    void OnHideFlyReward(const Payload& objs);

    std::vector<std::unique_ptr<BoostInfo>> infoList;
    std::vector<std::unique_ptr<BoostTimer>> timerList;
    bool IsShowFly = false;
    float TotalMul = 1.0f;
    float curShowFlyTime = 0;

private:
    std::vector<Send::Subscription> subs_;
};
