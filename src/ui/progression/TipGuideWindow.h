#pragma once

#include <string_view>

#include "refdata/RefEnums.h"
#include "ui/TipInfoWindow.h"

namespace engine {
class Text;
}

class TipGuideInfo;

// A hint of the tip column that leads to a feature: GO opens it, OK only closes.
class TipGuideWindow final : public TipInfoWindow<TipGuideWindow> {
public:
    // Called before the window is opened.
    void SetData(TipInfo* info);
    // The window a guide of this kind leads to; empty for the kinds that lead nowhere.
    static std::string_view TargetWindow(TipGuideType type);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;
    void Refresh() override;
    void OnCloseClick() override;
    void OnOKClick() override;

    TipGuideInfo* tipGuideInfo = nullptr;
    engine::Text* txtDesc = nullptr;

private:
    int okListener_ = 0;
};
