/*
 * Drives the gift and guide streams together and reports through a probe how many offers each has
 * on screen. Init fills their lists, so it comes before Update.
 */
#include "progression/TipMgr.h"

#include <nlohmann/json.hpp>

#include "framework/Probes.h"

void TipMgr::Init() {
    tipGift.Init();
    tipGuide.Init();
    Probes::Instance().Add("tipShowCount", [this] {
        return nlohmann::json{{"gift", tipGift.curShowCount}, {"guide", tipGuide.curShowCount}};
    });
}

void TipMgr::Clear() {
    tipGift.Clear();
    tipGuide.Clear();
}

void TipMgr::Update() {
    tipGift.m_Update();
    tipGuide.m_Update();
}
