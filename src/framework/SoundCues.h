#pragma once

#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"

// The effects of game events, played from what the models announce on the bus (a floor opened,
// a prestige, a strike, a research or manager level, a shop purchase, a paid reward), so no
// window has to remember them.
class SoundCues : public Singleton<SoundCues> {
public:
    void Init();
    void Clear();

private:
    void OnFloorUnlock(const Payload& objs);
    void OnPrestige(const Payload& objs);
    void OnHit(const Payload& objs);
    void OnLevelBought(const Payload& objs);
    void OnPurchase(const Payload& objs);
    void OnReward(const Payload& objs);

    bool started_ = false;
    std::vector<Send::Subscription> subs_;
};
