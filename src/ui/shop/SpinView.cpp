/*
 * Shows one prize on the wheel and keeps its icon and amount on the slice as the wheel turns.
 * SetData stores the slice's own angle and Place adds the wheel's angle to it, so Place has to run
 * again after either changes.
 */
#include "ui/shop/SpinView.h"

#include <glm/trigonometric.hpp>

#include <cmath>

#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/SpinInfo.h"
#include "ui/ChildBinder.h"
#include "ui/WindowParts.h"

SpinView::SpinView(const ChildBinder& at) : ItemGO(at.root()) {
    imgIcon = at.Bind<engine::Image>("Image");
    txtCount = at.Bind<engine::Text>("Text");
}

void SpinView::SetData(const SpinInfo* info, float _angle) {
    spinInfo = info;
    angle = _angle;
    if (ItemGO) ItemGO->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    // Without a prize the slice is still turned, but its former icon, text and visibility stay as
    // they were.
    if (!info) return;
    double value = info->GetRewardValue();
    if (info->refSpin.RewardType == RewardType::Diamond) {
        Util::SetSprite(imgIcon, "diamond_11", "UI");
        if (txtCount) txtCount->SetText(WindowParts::GeneralNumber(static_cast<float>(value)));
    } else {
        Util::SetSprite(imgIcon, "coin_02", "UI");
        if (txtCount) txtCount->SetText(ToolMgr::ACNum(value, false, 3));
    }
    Util::SetExpandActive(ItemGO, true);
}

void SpinView::Clear() {
    // With spinInfo null, SpinWindow::StartSpin passes this slice over when it looks for the drawn
    // prize.
    spinInfo = nullptr;
    Util::SetExpandActive(ItemGO, false);
}

void SpinView::Place(float wheelAngle) {
    // Positive angles turn clockwise on the y-down canvas; the slice's middle points up at 0.
    float a = glm::radians(angle + wheelAngle);
    // At a sum of 0 the direction is (0, -1), which puts the icon at (0, -285); at 90 it is (1,
    // 0), which puts it at (285, 0).
    glm::vec2 dir{std::sin(a), -std::cos(a)};
    auto put = [&](engine::GameObject* go, float radius) {
        auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        if (rt) rt->SetAnchoredPosition(dir * radius);
    };
    put(imgIcon ? &imgIcon->gameObject() : nullptr, kIconRadius);
    // The amount is a child of the slice too, but text is drawn upright: it only moves.
    put(txtCount ? &txtCount->gameObject() : nullptr, kCountRadius);
}
