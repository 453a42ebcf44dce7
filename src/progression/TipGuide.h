#pragma once

#include "framework/Send.h"
#include "progression/TipGroup.h"
#include "progression/TipGuideInfo.h"

// The guides: every two minutes of play one ready guide, never the one offered last, goes on screen.
class TipGuide : public TipGroup {
public:
    static constexpr float randomTime = 120.0f;

    void InitDic() override;
    void InitMsg() override;
    void ClearMsg() override;
    void m_Update() override;

    // At least one guide is still wanted.
    bool IsCanShow() const;

    // A guide was opened for the first time: once none is wanted any more, the second pass begins.
    void OnTryResetTipGuide(const Payload& objs);

    float curRandomTime = 0;
    TipGuideInfo* lastGuideInfo = nullptr;

private:
    TipGuideInfo* Guide(const std::unique_ptr<TipInfo>& info) const {
        return static_cast<TipGuideInfo*>(info.get());
    }
    Send::Subscription resetSub_;
};
