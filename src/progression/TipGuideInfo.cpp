/*
 * Holds one guide's cool-down, its wanted flag and its click count, the last two kept in the save.
 * The cool-down runs in m_Update until the guide is usable, Use puts it on screen, and Recycle
 * starts the wait again. Click retires the guide until Reset.
 */
#include "progression/TipGuideInfo.h"

#include "economy/FactoryMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "platform/Engine.h"
#include "progression/TipGuide.h"
#include "progression/UpgradeMgr.h"

void TipGuideInfo::Init(TipGuide* group, TipType type, const RefTipGuide& row) {
    TipInfo::Init(type);
    tipGuide = group;
    refTipGuide = row;
    m_showCount = LocalSave::GetInt(GetSaveKey(TIP_GUIDE_KEY, refTipGuide.Index), 0);
    m_isShow = LocalSave::GetBool(GetSaveKey(SHOW_TIP_GUIDE_KEY, refTipGuide.Index), true);
    // Neither the cool-down nor readiness is saved, so every Init starts with the full wait.
    canUse = false;
    curTime = refTipGuide.Time;
}

void TipGuideInfo::SetShowCount(int value) {
    m_showCount = value;
    LocalSave::SetInt(GetSaveKey(TIP_GUIDE_KEY, refTipGuide.Index), value);
}

void TipGuideInfo::SetIsShow(bool value) {
    m_isShow = value;
    LocalSave::SetBool(GetSaveKey(SHOW_TIP_GUIDE_KEY, refTipGuide.Index), value);
}

void TipGuideInfo::Use() {
    canUse = false;
    if (tipGuide) tipGuide->ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(this));
}

void TipGuideInfo::Recycle() {
    // Stays unusable until the new cool-down has run out.
    curTime = refTipGuide.Time;
    if (tipGuide) tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::m_Update() {
    // A cool-down that has run out stays at 0 while the guide is on screen, so it does not tick
    // again until Recycle refills it.
    if (!m_isShow || canUse || !(curTime > 0)) return;
    curTime -= engine::Engine::Current().time().deltaTime();
    if (curTime <= 0) {
        canUse = true;
        // The last frame usually overshoots, say 0.010 - 0.016 = -0.006, so the rest is cut to 0.
        curTime = 0;
    }
}

void TipGuideInfo::Reset() {
    // Usable at once, without waiting for the cool-down.
    canUse = true;
    SetIsShow(true);
}

void TipGuideInfo::Click() {
    // Hidden before the message goes out, because TipGuide resets nothing while any guide is still
    // wanted.
    SetIsShow(false);
    SetShowCount(m_showCount + 1);
    // Only the first click asks for a reset; after one, the next click makes the count 2 and sends
    // nothing.
    if (m_showCount == 1) Send::SendMsg(SendType::TryResetTipGuide);
}

std::string TipGuideInfo::GetIconStr(bool isBtnIcon, int _factoryID) const {
    if (refTipGuide.IconStr.empty()) return TipInfo::GetIconStr(isBtnIcon, _factoryID);
    return refTipGuide.IconStr;
}

bool TipGuideInfo::CheckCanUse() const {
    switch (refTipGuide.TipGuideType) {
        case TipGuideType::Upgrade: {
            auto& factories = FactoryMgr::Instance();
            const FactoryInfo* factory = factories.GetFacotryInfoFromID(factories.CurFactoryID());
            // Without a current factory the guide is not offered.
            return factory && factory->GetCanUpgradeCount() > 0;
        }
        case TipGuideType::Research:
            return UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
        case TipGuideType::Farm:
            return false;
        default:
            return true;
    }
}
