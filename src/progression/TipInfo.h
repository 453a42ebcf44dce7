#pragma once

#include <string>
#include <string_view>

#include "progression/TipType.h"

// One offer of a tip group. The tip column shows it; its window recycles it when it closes.
class TipInfo {
public:
    virtual ~TipInfo() = default;

    virtual void Use();
    // The offer's window closed.
    virtual void Recycle();
    // Per frame, while the group runs.
    virtual void m_Update() {}
    virtual void Reset();
    virtual std::string GetIconStr(bool isBtnIcon, int _factoryID) const;
    virtual bool IsCanReset() const { return false; }
    virtual bool IsShowTip() const { return canUse; }
    // The player tapped the offer's button.
    virtual void Click() {}

    void Init(TipType type) { tipType = type; }
    // "{key}_{id}": the form of every tip save key.
    static std::string GetSaveKey(std::string_view key, int id);

    TipType tipType = TipType::Guide;
    // May be offered.
    bool canUse = false;
};
