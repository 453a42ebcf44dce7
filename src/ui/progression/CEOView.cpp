/*
 * Drives one card of the manager roster and supplies the name, skill and price texts that
 * CEOUpgradeWindow shows as well. The constructor binds the widgets below the given root and
 * attaches the click; SetData then fills and shows the card, and Clear empties and hides it. A
 * click asks the CEOInfo to upgrade but draws nothing itself: the new level appears with the next
 * SetData or Refresh, which CEOWindow triggers on the CEOUpgrade broadcast.
 */
#include "ui/progression/CEOView.h"

#include <algorithm>

#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CEOInfo.h"
#include "refdata/RefLanguage.h"
#include "ui/ChildBinder.h"
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

CEOView::CEOView(const ChildBinder& at) : go(at.root()) {
    imgIcon = at.Bind<engine::Image>("BG/icon");
    txtLv = at.Bind<engine::Text>("BG/Text");
    txtTitle = at.Bind<engine::Text>("BG/Text (1)");
    txtDesc = at.Bind<engine::Text>("BG/Text (2)");
    txtCost = at.Bind<engine::Text>("BG/btnCollect/txtCount");
    btnUpgrade = at.Bind<engine::Button>("BG/btnCollect");
    imgLock = at.BindChild("unactive");
    // The handler captures this, so a card must keep its address once built; copying is deleted
    // and CEOWindow holds its cards through unique_ptr.
    if (btnUpgrade) listener_ = AddClickListener(btnUpgrade, [this] { OnUpgradeClick(); });
}

CEOView::~CEOView() = default;

std::string CEOView::NameText(const CEOInfo& info) {
    const std::string& name = info.GetName();
    return RefLanguage::Find(name).value_or(name);
}

std::string CEOView::SkillText(const CEOInfo& info) {
    std::string out;
    // An unhired manager shows what hiring brings (level 1), not a row of "+0%".
    int lv = std::max(info.Lv(), 1);
    for (const RefCEOSkill& skill : info.skillList) {
        float v = skill.Add * static_cast<float>(lv);
        // A skill that adds nothing gets no line, which is why the line break below depends on out
        // having text and not on the loop position.
        if (v == 0) continue;
        // Every skill but the away time is a share, shown in percent.
        if (skill.CEOSkillType != CEOSkillType::AwayTime) v *= 100.0f;
        // An Add of 0.1 at level 2 gives 0.2, then 20 after the percent step, so the arguments are
        // "+" and "20". A negative value gets an empty sign.
        std::vector<std::string> args{v >= 0 ? "+" : "", WindowParts::GeneralNumber(v)};
        if (!out.empty()) out += "\n";
        const std::string desc = RefLanguage::Find(skill.Desc).value_or(skill.Desc);
        out += RefLanguage::FormatPositional(desc, args).value_or(desc);
    }
    return out;
}

std::string CEOView::CostText(const CEOInfo& info) {
    return ToolMgr::ACNum(info.GetCost(), false, 3);
}

void CEOView::SetData(CEOInfo* info) {
    ceoInfo = info;
    if (info) Util::SetSprite(imgIcon, info->GetCEOIcon(), "UI");
    // A null manager hides the card; Refresh then returns at once and the old texts stay on the
    // hidden card.
    Util::SetExpandActive(go, info != nullptr);
    Refresh();
}

void CEOView::Refresh() {
    if (!ceoInfo) return;
    int lv = ceoInfo->Lv();
    Util::SetTextFormat(txtLv, "Lv {0}", {std::to_string(lv)});
    if (txtTitle) txtTitle->SetText(NameText(*ceoInfo));
    if (txtDesc) txtDesc->SetText(SkillText(*ceoInfo));
    if (txtCost) txtCost->SetText(CostText(*ceoInfo));
    // Level 0 shows the lock and no button, levels from 1 to below MAX_LV show the button, and
    // MAX_LV shows neither.
    Util::SetExpandActive(btnUpgrade ? &btnUpgrade->gameObject() : nullptr, lv >= 1 && lv < CEOInfo::MAX_LV);
    Util::SetExpandActive(imgLock, lv <= 0);
}

void CEOView::Clear() {
    ceoInfo = nullptr;
    Util::SetExpandActive(go, false);
}

void CEOView::OnUpgradeClick() {
    // The button is hidden outside levels 1..4; a stray click must not level past the top.
    if (!ceoInfo || ceoInfo->Lv() < 1 || ceoInfo->IsMax()) return;
    if (!ceoInfo->CanUpgrade()) {
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    ceoInfo->Upgrade(false);
}
