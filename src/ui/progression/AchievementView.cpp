/*
 * Shows one achievement on a recycled list cell and lets the player claim it. Init must come
 * before SetData, since it finds the parts and adds the claim listener. SetData rewrites the
 * reward and goal texts when the achievement or language differs, while Refresh redraws progress
 * and button each time. A claim completes the data, then asks AchievementWindow to show the
 * reward.
 */
#include "ui/progression/AchievementView.h"

#include <algorithm>
#include <string>

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/AchievementData.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefMap.h"
#include "refdata/RefWorld.h"
#include "ui/ChildBinder.h"
#include "ui/UiClick.h"
#include "ui/progression/AchievementWindow.h"

void AchievementView::Init(const ChildBinder& at) {
    // A second pass would add a second click listener to the same button.
    if (inited_) return;
    inited_ = true;
    ItemGO = &gameObject();
    txtReward = at.Bind<engine::Text>("BG/Top/txtReward");
    txtDesc = at.Bind<engine::Text>("BG/txtDesc");
    txtFill = at.Bind<engine::Text>("BG/fillBg/Text");
    imgFill = at.Bind<engine::Image>("BG/fillBg/fill");
    imgComplete = at.BindChild("BG/imgComplete");
    btnComplete = at.Bind<engine::Button>("BG/btnGet");
    unActive = at.BindChild("BG/btnGet/unActive");
    if (btnComplete) listener_ = AddClickListener(btnComplete, [this] { OnCompleteClick(); });
}

void AchievementView::OnDestroy() {
    if (btnComplete && listener_ != 0) btnComplete->RemoveListener(listener_);
    listener_ = 0;
}

void AchievementView::SetData(AchievementData* _data) {
    data = _data;
    // With no data the cell keeps its old texts, but Refresh and the claim do nothing.
    if (!data) return;
    const RefAchievement& row = data->refAchievement;
    // A cell filled in another language is filled again.
    if (achievementID != row.Index || RefLanguage::CurLang() != shownLanguage) {
        achievementID = row.Index;
        shownLanguage = RefLanguage::CurLang();
        // A missing world or map row keeps the kind the cell had.
        if (const RefWorld* world = RefWorld::GetRef(row.WorldID))
            if (const RefMap* map = RefMap::GetRef(world->StartFactory)) factoryType = map->FactoryType;
        if (txtReward) txtReward->SetText(AchievementWindow::RewardText(factoryType, row.Profit));
        Util::SetTextFormat(txtDesc, row.Desc, {std::to_string(data->GetCondition())});
    }
    Refresh();
}

void AchievementView::Refresh() {
    if (!data) return;
    int goal = data->GetCondition();
    AchievementState state = data->State();
    if (txtFill) txtFill->SetText(std::to_string(data->CurValue()) + "/" + std::to_string(goal));
    // 3 of 10 fills 0.3 and 12 of 10 stops at 1; a goal of 0 shows a full bar instead of dividing
    // by zero.
    if (imgFill)
        imgFill->fillAmount =
            goal > 0 ? std::clamp(static_cast<float>(data->CurValue()) / static_cast<float>(goal), 0.0f, 1.0f)
                     : 1.0f;
    Util::SetExpandActive(imgComplete, state == AchievementState::Complete);
    // The button shows only in the Doing state; unActive sits inside it and is on until the
    // achievement can be claimed.
    Util::SetExpandActive(btnComplete ? &btnComplete->gameObject() : nullptr,
                          state == AchievementState::Doing);
    Util::SetExpandActive(unActive, !data->CanComplete());
}

void AchievementView::OnCompleteClick() {
    // The button is visible before the goal is reached, so the tap has to check again.
    if (!data || !data->CanComplete()) return;
    data->Complete();
    if (auto* window = AchievementWindow::Instance())
        window->ShowComplete(factoryType, data->refAchievement.Profit);
}
