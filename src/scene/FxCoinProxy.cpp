/*
 * Moves a pooled coin in two tweens, first out to a random point around its spawn position, then
 * on to the target, where it is recycled. SetData prepares the coin and Spawn starts the first
 * leg, whose completion calls Collect for the second.
 */
#include "scene/FxCoinProxy.h"

#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

// The tween callbacks capture this, so none may outlive the component.
void FxCoinProxy::OnDestroy() {
    KillTween();
}

void FxCoinProxy::KillTween() {
    if (tweener) {
        tweener->Kill();
        tweener.reset();
    }
}

void FxCoinProxy::SetData(const std::string& _iconStr) {
    if (auto* icon = gameObject().Find("imgIcon")) imgCoin = icon->GetComponent<engine::Image>();
    if (imgCoin) imgCoin->SetSprite("UI", _iconStr);
    canCollect = false;
    gameObject().SetActive(true);
}

void FxCoinProxy::Spawn(glm::vec3 _spawnPos, glm::vec3 _targetPos, float radius, float size) {
    engine::Transform& t = transform();
    t.SetPosition(_spawnPos);
    spawnPos = _spawnPos;
    targetPos = _targetPos;
    t.SetLocalScale(glm::vec3(1.0f) * size);
    float angle = static_cast<float>(ToolMgr::Instance().RangeWithMax(0, 360));
    flyPos = ToolMgr::GetRotPos(spawnPos + glm::vec3(0, radius * unit, 0), spawnPos, angle, false);
    KillTween();
    // Duration grows with distance: a radius of 2 takes 1 second whatever the unit, because unit
    // is divided out again.
    tweener = engine::Tweens::Move(t, flyPos, glm::distance(spawnPos, flyPos) / unit * kBurstSecondsPerUnit);
    tweener->SetTarget(&gameObject());
    tweener->OnComplete([this] {
        // The finished tween is dropped first, so KillTween inside Collect has nothing to kill.
        tweener.reset();
        canCollect = true;
        Collect();
    });
}

void FxCoinProxy::Collect() {
    // canCollect admits one call per burst, so a touch in flight cannot restart the move.
    if (!canCollect) return;
    canCollect = false;
    KillTween();
    engine::Transform& t = transform();
    tweener = engine::Tweens::Move(t, targetPos, glm::distance(t.position(), targetPos) / (speed * unit));
    tweener->SetTarget(&gameObject());
    tweener->OnComplete([this] {
        tweener.reset();
        ClearData();
    });
}

void FxCoinProxy::ClearData() {
    KillTween();
    ObjectPool::Instance().Recycle(&gameObject(), true);
    gameObject().SetActive(false);
}

void FxCoinProxy::PointerEnter(const engine::PointerEvent&) {
    Collect();
}
