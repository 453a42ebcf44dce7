/*
 * Ties one floor's model to its scene objects and keeps the two in step. SetData binds both sides
 * and leaves the first full refresh to a later Update, which also moves the products along the
 * belt. Product views cycle between productUseList and productWaitList: RefreshProductView takes
 * them out, ProductComplete and ClearData put them back. In an attack, the monster's trigger picks
 * the animation, StartAttack switches the hand on, and the hand's trigger sends the hit and adds
 * the coins. ClearData ends the binding, after which the same view can be given another floor.
 */
#include "scene/FloorView.h"

#include <algorithm>

#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/ProductInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "scene/FloorPosInfo.h"
#include "scene/FxEarnProxy.h"
#include "scene/ProductView.h"
#include "scene/TriggerProxy.h"

namespace {
// Gives null for a null root or a path that is not found, so the members filled from it have to be
// tested before use.
engine::Transform* TransformOf(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    return go ? &go->transform() : nullptr;
}

bool IsVictim(const engine::Collider& c) {
    return c.gameObject().CompareTag(FloorView::VICTIM_TAG);
}
}  // namespace

FloorView::FloorView(engine::GameObject* itemGO, ::FactoryType animalType)
    : itemGO_(itemGO), trans_(itemGO ? &itemGO->transform() : nullptr), animalType_(animalType) {
    startPoint = TransformOf(itemGO, "StartPoint");
    targetPoint = TransformOf(itemGO, "TargetPoint");
    productsTR = itemGO ? itemGO->Find("Products") : nullptr;
    animEarn = itemGO ? itemGO->Find("coinCount") : nullptr;
    upgradeFX = Util::GetChildControl<engine::ParticleSystem>(itemGO, "upgradeFX");
    hitFX = Util::GetChildControl<engine::ParticleSystem>(itemGO, "TargetPoint/hitFX");
    anim = Util::GetChildControl<engine::Animator>(itemGO, "Monster/Monster");
    monster = itemGO ? itemGO->Find("Monster") : nullptr;
    windFX = itemGO ? itemGO->Find("Monster/Fx wind") : nullptr;
    if (monster) {
        if (auto* capsule = monster->GetComponentInChildren<engine::CapsuleCollider>(true))
            hand = &capsule->gameObject();
        triggerProxy = Util::AddMissingComponent<TriggerProxy>(monster);
        triggerProxy->onTriggerEnter.Add([this](engine::Collider& c) { OnMonsterTriggerEnter(c); });
        triggerProxy->onTriggerExit.Add([this](engine::Collider& c) { OnMonsterTriggerExit(c); });
    }
    // The hand is whatever object under the monster carries the capsule collider. It gets a proxy
    // of its own because touching it means a hit, while the monster's proxy only tracks who is
    // near.
    if (hand) {
        handProxy_ = Util::AddMissingComponent<TriggerProxy>(hand);
        handProxy_->onTriggerEnter.Add([this](engine::Collider& c) { OnHandTriggerEnter(c); });
    }
    floorUI = std::make_unique<::FloorUI>(itemGO ? itemGO->Find("productLineUI") : nullptr);
}

FloorView::~FloorView() {
    // Their callbacks point here.
    for (auto& [id, timer] : unseenEarns_) timer->Kill();
}

void FloorView::SetData(::FloorInfo* floorInfo, float /*heigh*/) {
    FloorInfo = floorInfo;
    // The link runs both ways: the model gets this view here, and ClearData takes it back.
    if (floorInfo) floorInfo->GetFloorView(this);
    floorUI->SetData(this);
    Util::SetExpandActive(hand, false);
    Util::SetExpandActive(animEarn, false);
    if (floorInfo && trans_)
        trans_->SetLocalPosition(
            FloorPosInfo::Instance().GetPos(floorInfo->FactoryInfo->FactoryID, floorInfo->GetFloorID()));
    // Set during frame 100, this makes Update refresh at frame 101 or the first one it sees after
    // that; -1 means that no refresh is waiting.
    refreshFrame_ = static_cast<long>(engine::Engine::Current().time().frameCount()) + 1;
    State = ItemState::InUse;
    Util::SetExpandActive(itemGO_, true);
}

// FloorInfo has to stay set until the products are cleared and the model's link is taken back, so
// it is nulled only after both.
void FloorView::ClearData() {
    if (animal) {
        ObjectPool::Instance().Recycle(animal, true);
        animal = nullptr;
        animAnimal = nullptr;
    }
    floorUI->ClearData();
    // The floor's products go back to the pool with their views (nothing ticks them while hidden).
    if (FloorInfo) FloorInfo->ClearProducts();
    productDic.clear();
    for (ProductView* v : productUseList) {
        v->ClearData();
        // A view listed twice as waiting would later be handed to two products at once, hence the
        // search before adding.
        if (std::find(productWaitList.begin(), productWaitList.end(), v) == productWaitList.end())
            productWaitList.push_back(v);
    }
    productUseList.clear();
    // Each pop-up leaves the list as it is cleared; a copy keeps the walk safe.
    auto earns = earnProxyList;
    for (FxEarnProxy* proxy : earns) proxy->ClearData();
    earnProxyList.clear();
    for (auto& [id, timer] : unseenEarns_) {
        timer->Kill();
        // Pairs with the Lend in ShowEarn: a killed timer no longer runs its callback, so the held
        // object is given back here.
        ObjectPool::Instance().GiveBack("Particle", "coinCount");
    }
    unseenEarns_.clear();
    // The model may be bound to a different view by now; only a link that still points here is
    // removed.
    if (FloorInfo && FloorInfo->floorView == this) FloorInfo->GetFloorView(nullptr);
    FloorInfo = nullptr;
    State = ItemState::None;
    refreshFrame_ = -1;
    if (trans_) trans_->SetLocalPosition(glm::vec3(0.0f));
    vicList.clear();
    isAttack = false;
    Util::SetExpandActive(hand, false);
    Util::SetExpandActive(itemGO_, false);
}

void FloorView::Update() {
    // This stands before the picture test below, so a waiting refresh also runs on a frame that
    // draws nothing.
    if (refreshFrame_ >= 0 && engine::Engine::Current().time().frameCount() >= refreshFrame_) {
        refreshFrame_ = -1;
        Refresh();
    }
    // A product only moves its picture; a frame that draws none skips the walk (as each would).
    if (!engine::Engine::Current().poses().pictureDue()) return;
    for (auto& [info, view] : productDic)
        if (view->State == ItemState::InUse) view->Update();
}

void FloorView::Refresh() {
    floorUI->Refresh();
    RefreshAnimSpeed();
    if (FloorInfo && FloorInfo->Level() >= 2 && anim) anim->SetTrigger("LevelUp");
}

// Updates the panel alone; unlike Refresh it leaves the animator's speed and its "LevelUp" trigger
// untouched.
void FloorView::RefreshUI() {
    floorUI->Refresh();
}

void FloorView::RefreshAnimSpeed() {
    bool boost = FactoryMgr::Instance().BoostOpen;
    Util::SetExpandActive(windFX, boost);
    if (anim) anim->SetSpeed(boost ? 3.0f : 1.0f);
}

// Only adds views for active models that lack one, so calling it again is harmless. Removal is
// left to ProductComplete and ClearData.
void FloorView::RefreshProductView() {
    if (!FloorInfo) return;
    for (ProductInfo* model : FloorInfo->ProductInfoList()) {
        if (!model || model->State == ItemState::None || FindProduct(model) != productDic.end()) continue;
        ProductView* view = nullptr;
        if (!productWaitList.empty()) {
            view = productWaitList.front();
            productWaitList.erase(productWaitList.begin());
        } else {
            std::string name = std::string(engine::EnumName(model->ProductType)) + "_" +
                               std::to_string(FloorInfo->GetProductID());
            engine::GameObject* go = ObjectPool::Instance().Get("Product", name, productsTR, false);
            // The model stays out of productDic, so the next call tries again.
            if (!go) continue;
            // products_ owns the views and the other lists hold plain pointers. Each view sits in
            // its own allocation, so growth of this vector does not move it.
            products_.push_back(std::make_unique<ProductView>(go, model->ProductType));
            view = products_.back().get();
        }
        productUseList.push_back(view);
        productDic.emplace_back(model, view);
        view->SetData(model, startPoint, targetPoint);
    }
}

std::vector<std::pair<ProductInfo*, ProductView*>>::iterator FloorView::FindProduct(
    const ProductInfo* model) {
    return std::find_if(productDic.begin(), productDic.end(),
                        [model](const auto& p) { return p.first == model; });
}

// A product without a view is ignored. Otherwise its view is cleared and queued for the next
// product, rather than destroyed.
void FloorView::ProductComplete(ProductInfo* productInfo) {
    auto it = FindProduct(productInfo);
    if (it == productDic.end()) return;
    ProductView* view = it->second;
    view->Complete();
    // Struck into the crate at the belt's end (a puff no picture shows is not simulated).
    if (hitFX && engine::Engine::Current().poses().pictureDue()) hitFX->Play();
    if (std::find(productWaitList.begin(), productWaitList.end(), view) == productWaitList.end())
        productWaitList.push_back(view);
    std::erase(productUseList, view);
    productDic.erase(it);
}

void FloorView::ShowEarn(double gain) {
    auto& eng = engine::Engine::Current();
    // A pop-up gone before any picture can be drawn (the middle of a fast-forward) is not made;
    // only its throw of the game's dice stays, so everything after it goes as before.
    // It holds an idle pool object back for its time, so the pop-ups that are seen later get the
    // objects they would have (a new one animates a frame behind a reused one).
    if (eng.poses().unseenBefore(eng.time().time() + FxEarnProxy::kLifeTime + kUnseenMargin) &&
        ObjectPool::Instance().Lend("Particle", "coinCount")) {
        // Has to stay the same draw as the one for pos.x below, or later random results would
        // depend on whether the pop-up was made.
        static_cast<void>(eng.random().Range(-0.25f, 0.25f));
        std::uint64_t id = ++unseenEarnCount_;
        // The id is captured by value and is not used twice, so a finished timer removes just its
        // own entry. The erase comes last because it drops the map's handle to the tween whose
        // callback is running.
        unseenEarns_[id] = engine::Tweens::Delay(FxEarnProxy::kLifeTime, [this, id] {
            ObjectPool::Instance().GiveBack("Particle", "coinCount");
            unseenEarns_.erase(id);
        });
        return;
    }
    engine::GameObject* go = ObjectPool::Instance().Get("Particle", "coinCount", false);
    if (!go) return;
    // animEarn serves as a position marker even though SetData hides it; without it the floor's
    // own position is used, then the origin.
    glm::vec3 pos =
        animEarn ? animEarn->transform().position() : (trans_ ? trans_->position() : glm::vec3(0.0f));
    pos.x += engine::Engine::Current().random().Range(-0.25f, 0.25f);
    go->transform().SetPosition(pos);
    go->transform().SetLocalEulerAngles({55, -30, 0});
    go->transform().SetLocalScale(glm::vec3(3.0f));
    auto* proxy = Util::AddMissingComponent<FxEarnProxy>(go);
    proxy->SetData(gain, this);
    // The pool can hand back an object whose proxy is already listed, and a proxy should be listed
    // once.
    if (std::find(earnProxyList.begin(), earnProxyList.end(), proxy) == earnProxyList.end())
        earnProxyList.push_back(proxy);
}

void FloorView::HideEarn(FxEarnProxy* proxy) {
    std::erase(earnProxyList, proxy);
}

void FloorView::StartAttack(bool attack) {
    isAttack = attack;
    Util::SetExpandActive(hand, attack);
}

void FloorView::OnUpgrade() {
    if (upgradeFX) upgradeFX->Play();
}

void FloorView::FreshCD(float value) {
    floorUI->FreshCD(value);
}

// A victim that enters while IsCanAttact is false is not remembered; it has to enter again to
// start an attack.
void FloorView::OnMonsterTriggerEnter(engine::Collider& other) {
    if (!IsVictim(other) || !FloorInfo || !FloorInfo->IsCanAttact()) return;
    engine::Transform* victim = &other.gameObject().transform();
    if (std::find(vicList.begin(), vicList.end(), victim) == vicList.end()) vicList.push_back(victim);
    if (!anim) return;
    const std::string& state = anim->GetCurrentStateName(0);
    // During a swing the newcomer is still listed, but no second trigger is queued.
    if (state == "Attack1" || state == "Attack2") return;
    // The clamp keeps the table index within 0 to 9: floor 3 reads index 2, a 1, and plays
    // "attack2", while floor 12 is treated as floor 10.
    int number = std::clamp(FloorInfo->GetFloorID(), 1, 10);
    anim->SetTrigger(animIndex[static_cast<std::size_t>(number - 1)] == 1 ? ATTACK2 : ATTACK1);
}

// Needs no FloorInfo, so a victim can leave the list even when no floor is bound.
void FloorView::OnMonsterTriggerExit(engine::Collider& other) {
    if (!IsVictim(other)) return;
    std::erase(vicList, &other.gameObject().transform());
}

void FloorView::OnHandTriggerEnter(engine::Collider& other) {
    if (!IsVictim(other) || !isAttack || !FloorInfo) return;
    engine::Transform* victim = &other.gameObject().transform();
    // Taken off the list before the message goes out, so handlers of OnHit no longer find this
    // victim in it.
    std::erase(vicList, victim);
    Send::SendMsg(SendType::OnHit, trans_, victim, FloorInfo->damage);
    // The hit is sent for each victim touched in the strike window, but coins are added only if
    // the floor can attack at that moment.
    if (FloorInfo->IsCanAttact()) FloorInfo->AddCoin();
}
