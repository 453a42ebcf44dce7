#include "victims/VictimView.h"

#include <algorithm>
#include <any>

#include "economy/FactoryMgr.h"
#include "economy/VictimInfo.h"
#include "framework/InstantiateMgr.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/spline/Spline.h"
#include "victims/Victim.h"
#include "victims/VictimUI.h"

namespace {

// A transform of the strike's payload, sent as a transform or as its object.
engine::Transform* TransformArg(const Payload& payload, std::size_t index) {
    const std::any& item = payload.at(index);
    if (auto* t = std::any_cast<engine::Transform*>(&item)) return *t;
    if (auto* g = std::any_cast<engine::GameObject*>(&item)) return *g ? &(*g)->transform() : nullptr;
    return Arg<engine::Transform*>(payload, index);  // throws: the sender is wrong
}

float DamageArg(const Payload& payload, std::size_t index) {
    const std::any& item = payload.at(index);
    if (auto* d = std::any_cast<double>(&item)) return static_cast<float>(*d);
    return Arg<float>(payload, index);
}

}  // namespace

VictimView::VictimView(engine::GameObject* _go) : go(_go) {
    if (!go) return;
    Trans = &go->transform();
    if (auto* l = go->Find("Line")) spline = l->GetComponent<engine::Spline>();
    if (!spline) engine::Log::Error("Victim line " + go->name() + " has no spline at \"Line\"");
    if (auto* panel = go->Find("productLineUI_victim")) VictimUI = std::make_unique<::VictimUI>(panel);
}

VictimView::~VictimView() {
    // No scene access here: at shut-down the scene may already be gone. ClearData is the way to
    // take the line off the screen.
    if (VictimInfo && VictimInfo->victimView == this) VictimInfo->GetVictimView(nullptr);
}

void VictimView::SetData(::VictimInfo* victimInfo) {
    VictimInfo = victimInfo;
    if (VictimInfo) VictimInfo->GetVictimView(this);
    if (VictimUI) VictimUI->SetData(this);
    if (go) go->SetActive(true);
    if (!hitSub_.active())
        hitSub_ = Send::Subscribe(SendType::OnHit, BroadcastCallBack::Of<&VictimView::OnHit>(this));
}

void VictimView::ClearData() {
    if (VictimUI) VictimUI->ClearData();
    // Each victim leaves vicList as it is cleared.
    std::vector<Victim*> running;
    for (auto& v : vicList) running.push_back(v.get());
    for (Victim* v : running) v->ClearData();
    for (auto& v : vicList) finished_.push_back(std::move(v));
    vicList.clear();
    if (go) go->SetActive(false);
    hitSub_.reset();
    // The model must not call a view that may be gone before the next one binds.
    if (VictimInfo && VictimInfo->victimView == this) VictimInfo->GetVictimView(nullptr);
    VictimInfo = nullptr;
}

void VictimView::Update(bool pictureDue) {
    finished_.clear();
    if (!go || !go->activeInHierarchy()) return;
    // A victim that reaches the start leaves the list as it updates (itself only): the walk
    // steps on only past one that stayed.
    for (std::size_t i = 0; i < vicList.size();) {
        Victim* v = vicList[i].get();
        v->Update(pictureDue);
        if (i < vicList.size() && vicList[i].get() == v) ++i;
    }
}

void VictimView::Refresh() {
    if (VictimUI) VictimUI->Refresh();
}

void VictimView::RefreshUI() {
    if (VictimUI) VictimUI->Refresh();
}

void VictimView::CreateVictim() {
    if (!go || !go->activeInHierarchy()) return;
    engine::GameObject* obj = InstantiateMgr::Instance().GetFromObjectPool(kFolder, kTemplate);
    if (!obj) return;  // the pool has logged the missing template
    if (obj->activeSelf()) {
        // Still running on some line: a second wrapper would drive it twice.
        engine::Log::Error("Victim pool handed out a running object: " + obj->name());
        return;
    }
    // Under the line, so hiding the factory hides its victims.
    obj->transform().SetParent(Trans, true);
    auto victim = std::make_unique<Victim>(obj);
    int floors = std::max(FactoryMgr::Instance().GetUnlcokFloorCount(), 1);
    int step = engine::Engine::Current().random().Range(1, (floors + 1) / 2 + 1);
    Victim* v = victim.get();
    vicList.push_back(std::move(victim));
    v->SetData(this, spline, step);
}

void VictimView::OnVictimFinish(Victim* victim) {
    auto it =
        std::find_if(vicList.begin(), vicList.end(), [victim](const auto& v) { return v.get() == victim; });
    if (it == vicList.end()) return;
    engine::GameObject* obj = victim->go;
    finished_.push_back(std::move(*it));
    vicList.erase(it);
    InstantiateMgr::Instance().RecoveryObject(obj);
}

void VictimView::OnHit(const Payload& payload) {
    engine::Transform* floor = TransformArg(payload, 0);
    engine::Transform* target = TransformArg(payload, 1);
    float damage = DamageArg(payload, 2);
    // One live victim per object, as a rule: the list is copied only when two share it.
    Victim* only = nullptr;
    bool several = false;
    for (auto& v : vicList) {
        if (v->Trans != target) continue;
        if (only) {
            several = true;
            break;
        }
        only = v.get();
    }
    if (!several) {
        if (only) only->Hit(floor, damage);
        return;
    }
    std::vector<Victim*> struck;
    for (auto& v : vicList)
        if (v->Trans == target) struck.push_back(v.get());
    for (Victim* v : struck) v->Hit(floor, damage);
}
