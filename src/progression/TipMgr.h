#pragma once

#include "framework/Singleton.h"
#include "progression/TipGift.h"
#include "progression/TipGuide.h"

// The two offer streams of the tip column: gifts and guides.
class TipMgr : public Singleton<TipMgr> {
public:
    void Init();
    void Clear();
    // Per frame behind the simulation gate: the tip clocks stand still otherwise.
    void Update();

    TipGift tipGift;
    TipGuide tipGuide;
};
