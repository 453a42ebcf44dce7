/*
 * Puts one factory on screen and moves it in and out. SetData fills it from a FactoryInfo: floor
 * views first, then the panel, the victim line and the slide; ClearData takes it down so the same
 * object can be filled again. A floor view sits either in floorViewDic under its floor ID or in
 * floorViewList as a spare, while floorViews_ owns both kinds. Whatever changes floorViewDic must
 * call ListFloorViews afterwards, because Update and StartAttack walk the copy in shownFloors_.
 */
#include "scene/FactoryView.h"

#include <algorithm>
#include <string>

#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "refdata/RefFloor.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"
#include "victims/VictimView.h"

FactoryView::FactoryView(engine::GameObject* itemGO)
    : itemGO_(itemGO), trans_(itemGO ? &itemGO->transform() : nullptr) {
    FloorParent = itemGO ? itemGO->Find("Floors") : nullptr;
    FX = itemGO ? itemGO->Find("FX") : nullptr;
    victim = itemGO ? itemGO->Find("Victim") : nullptr;
    factoryUI_ = std::make_unique<::FactoryUI>(itemGO ? itemGO->Find("FactoryUI") : nullptr);
    // Holds only until the first Show, which puts the view at x 25, -25 or 0 with y and z at 0.
    if (trans_) trans_->SetLocalPosition(startPos);
}

// Defaulted here because the unique_ptr members need FloorView and VictimView as complete types,
// and the header only declares them.
FactoryView::~FactoryView() = default;

void FactoryView::SetData(::FactoryInfo* factoryInfo, bool showAnim, bool isRight,
                          std::function<void()> action) {
    FactoryInfo = factoryInfo;
    State = ItemState::InUse;
    CreateFloorView();
    factoryUI_->SetData(this);
    // The new VictimView is built on the same victim object before the assignment destroys the old
    // one, so the old one is cleared first.
    if (victimView) victimView->ClearData();
    victimView = std::make_unique<VictimView>(victim);
    victimView->SetData(factoryInfo ? factoryInfo->victimInfo.get() : nullptr);
    Show(showAnim, isRight, std::move(action));
    // Comes after Show so that the object appears at the start of its slide, not where it last
    // stood.
    if (itemGO_) itemGO_->SetActive(true);
}

void FactoryView::KillMove() {
    if (moveTW) {
        moveTW->Kill();
        moveTW.reset();
    }
}

void FactoryView::ClearData() {
    KillMove();
    State = ItemState::None;
    factoryUI_->ClearData();
    // Moves the floor views into the spare list, without listing one twice, so that the next
    // SetData can reuse them.
    for (auto& [id, view] : floorViewDic)
        if (std::find(floorViewList.begin(), floorViewList.end(), view) == floorViewList.end())
            floorViewList.push_back(view);
    floorViewDic.clear();
    ListFloorViews();
    for (::FloorView* view : floorViewList) view->ClearData();
    if (victimView) victimView->ClearData();
    victimView.reset();
    if (itemGO_) itemGO_->SetActive(false);
}

void FactoryView::CreateFloorView() {
    if (!FactoryInfo) return;
    for (const auto& [id, floor] : FactoryInfo->FloorDic()) {
        if (floor->State != FloorState::Unlock) continue;
        int floorID = floor->RefFloor->FloorID;
        // Allows repeated calls: a floor that already has a view keeps it, and only newly unlocked
        // floors go on.
        if (floorViewDic.contains(floorID)) continue;
        ::FloorView* view = nullptr;
        ::FactoryType animal = floor->FactoryType;
        // A spare fits only if it holds no floor and was made for the same animal, since its
        // object came from that animal's folder.
        auto spare = std::find_if(floorViewList.begin(), floorViewList.end(), [animal](::FloorView* v) {
            return v->FloorInfo == nullptr && v->AnimalType() == animal;
        });
        if (spare != floorViewList.end()) {
            view = *spare;
            floorViewList.erase(spare);
        } else {
            // Maps floor IDs onto templates 1 to 10: 13 gives Floor_3, while 20 leaves 0 and
            // becomes Floor_10.
            int n = floorID % 10;
            if (n == 0) n = 10;
            std::string folder = "Floor/" + std::string(engine::EnumName(floor->FactoryType));
            engine::GameObject* go =
                ObjectPool::Instance().Get(folder, "Floor_" + std::to_string(n), FloorParent, false);
            if (!go) continue;
            // The vector may move its unique_ptrs as it grows, but the FloorView objects stay put,
            // so raw pointers kept elsewhere remain valid.
            floorViews_.push_back(std::make_unique<::FloorView>(go, floor->FactoryType));
            view = floorViews_.back().get();
        }
        floorViewDic[floorID] = view;
        ListFloorViews();
        view->SetData(floor.get(), FactoryViewMgr::FLOOR_HEIGHT);
    }
}

void FactoryView::ListFloorViews() {
    shownFloors_.clear();
    for (auto& [id, view] : floorViewDic) shownFloors_.push_back(view);
}

void FactoryView::HideFloorView(int FloorID) {
    auto it = floorViewDic.find(FloorID);
    if (it == floorViewDic.end()) return;
    it->second->ClearData();
    // The pointer has to be read before the erase, which invalidates the iterator.
    floorViewList.push_back(it->second);
    floorViewDic.erase(it);
    ListFloorViews();
}

void FactoryView::Show(bool anim, bool right, std::function<void()> action) {
    if (!trans_) return;
    // With right set, the view starts at x = 25 and slides to 0 in 0.25 seconds; otherwise it
    // starts at -25. Only this branch keeps action, which runs when the tween completes and may be
    // empty.
    if (anim) {
        KillMove();
        trans_->SetLocalPosition({right ? offsetPosX : -offsetPosX, 0, 0});
        moveTW = engine::Tweens::LocalMoveAxis(*trans_, 0, 0.0f, time);
        moveTW->SetTarget(itemGO_);
        moveTW->OnComplete([action = std::move(action)] {
            if (action) action();
        });
    } else {
        trans_->SetLocalPosition(glm::vec3(0.0f));
    }
}

void FactoryView::HideFactoryView(bool anim, bool right) {
    if (victimView) victimView->ClearData();
    if (!anim || !trans_) {
        ClearData();
        return;
    }
    // The floors stay filled and State stays InUse until the slide ends. Right sends the view to x
    // = -25, opposite the side from which Show brings the next one in.
    KillMove();
    moveTW = engine::Tweens::LocalMoveAxis(*trans_, 0, right ? -offsetPosX : offsetPosX, time);
    moveTW->SetTarget(itemGO_);
    moveTW->OnComplete([this] {
        // Dropped first so that KillMove inside ClearData finds no tween and does not kill the one
        // whose callback is running.
        moveTW.reset();
        ClearData();
    });
}

void FactoryView::Update() {
    if (!itemGO_ || !itemGO_->activeSelf()) return;
    // Read once: whether this frame may be drawn decides most of what the views do.
    const bool pictureDue = engine::Engine::Current().poses().pictureDue();
    // When no picture is due, a floor is updated only if it has a refresh pending. Nothing called
    // from here may rebuild shownFloors_, because the loop is walking it.
    for (::FloorView* view : shownFloors_)
        if (view->State == ItemState::InUse && (pictureDue || view->RefreshPending())) view->Update();
    if (victimView) victimView->Update(pictureDue);
}

void FactoryView::RefreshSpeed() {
    for (auto& [id, view] : floorViewDic) view->RefreshAnimSpeed();
}

void FactoryView::RefreshFloor() {
    factoryUI_->RefreshUI();
    if (!FactoryInfo) return;
    for (const auto& [id, floor] : FactoryInfo->FloorDic())
        if (floor->State == FloorState::Unlock)
            if (::FloorView* view = GetFloorViewWithID(floor->RefFloor->FloorID)) view->Refresh();
}

void FactoryView::RefreshUI() {
    factoryUI_->RefreshUI();
    for (auto& [id, view] : floorViewDic) view->RefreshUI();
    if (victimView) victimView->RefreshUI();
}

void FactoryView::RefreshUnlock() {
    factoryUI_->RefreshUnlock();
}

void FactoryView::StartAttack(engine::Transform* floor, bool attack) {
    for (::FloorView* view : shownFloors_)
        if (view->Trans() == floor) view->StartAttack(attack);
}

void FactoryView::GetFX(::FXType fXType, engine::Transform* target) {
    engine::GameObject* go = ObjectPool::Instance().Get("Particle", engine::EnumName(fXType), FX, false);
    if (!go) return;
    if (target) {
        engine::PoseDeferral::ApplyAbove(target->gameObject());  // starts where the player sees it
        go->transform().SetPosition(target->position());
    }
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
    // Captures just the effect object, so the recycling does not depend on what this view shows
    // five seconds later.
    ToolMgr::Instance().DelayCallBack([go] { ObjectPool::Instance().Recycle(go, true); }, kFxLifeTime);
}

::FloorView* FactoryView::GetFloorViewWithID(int floorID) const {
    auto it = floorViewDic.find(floorID);
    return it != floorViewDic.end() ? it->second : nullptr;
}

::FloorView* FactoryView::GetFloorViewWithInfo(const ::FloorInfo* floorInfo) const {
    return floorInfo ? GetFloorViewWithID(floorInfo->RefFloor->FloorID) : nullptr;
}
