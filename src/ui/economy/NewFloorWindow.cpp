/*
 * Announces either a new floor, with its worker's model and income, or a new toilet. SetData and
 * ShowToilet each prepare the content and undo the other's, so only one kind of model is visible.
 * Floor models stay in chickenList and are toggled, while the toilet goes back to the pool. Either
 * call has to precede OnOpen, which starts the idle animation of the model chosen. The OK button
 * uses the remembered floor to decide on an interstitial.
 */
#include "ui/economy/NewFloorWindow.h"

#include <fmt/format.h>

#include <string>

#include "ads/AdManager.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/Raycast.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "refdata/RefEnums.h"
#include "refdata/RefFloor.h"
#include "refdata/RefLanguage.h"
#include "ui/PlayerTexts.h"
#include "ui/WindowMgr.h"

namespace {

void SetLayerRecursively(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    // Goes through the whole subtree because setting the layer on the root object alone is not
    // relied on to reach its children.
    for (int i = 0; i < go->transform().childCount(); ++i)
        SetLayerRecursively(&go->transform().GetChild(i)->gameObject(), layer);
}

}  // namespace

void NewFloorWindow::InitCtrl() {
    animalModelParent = BindChild("Root/Model");
    btnOK = Bind<engine::Button>("Root/btnOK");
    // This slot lies under animalModelParent, so a floor whose TipModel is 2 takes its pose from
    // the same object.
    toiletModel = BindChild("Root/Model/Model_2");
    txtHead = Bind<engine::Text>("Root/txtHead");
    txtWorker = Bind<engine::Text>("Root/txtWorker");
}

std::string NewFloorWindow::HeadText(const FloorInfo& info) {
    return RefLanguage::GetValueParam(PlayerTexts::kFloorOpen, info.GetFloorID());
}

std::string NewFloorWindow::WorkerText(const FloorInfo& info) {
    double perSecond = info.GetPerSecondIncome();
    std::string income = ToolMgr::ACNum(perSecond, false, 3);
    std::string worker = info.RefFloor
                             ? RefLanguage::Find(info.RefFloor->Worker).value_or(info.RefFloor->Worker)
                             : std::string();
    // A floor that earns nothing yet is named, not announced as "earns 0/s".
    if (!(perSecond > 0)) return worker;
    if (worker.empty()) return income + "/s";
    return RefLanguage::GetValueParam(PlayerTexts::kWorkerIncome, worker, income);
}

void NewFloorWindow::SetData(FloorInfo* info) {
    if (info == nullptr) {
        engine::Log::Error("FloorInfo is null!");
        return;
    }
    floorInfo = info;
    FloorID = info->GetFloorID();
    // A toilet still shown from the announcement before would stand next to the animal.
    RecycleToilet();
    std::string modelName = "Modles_" + std::to_string(FloorID);
    // Cached models are recognised by the instance name: floor 3 looks for "Modles_3(Clone)". A
    // model under a different name would not be found and would be fetched again.
    std::string shownName = modelName + "(Clone)";
    engine::GameObject* shown = nullptr;
    for (engine::GameObject* model : chickenList) {
        bool match = model->name() == shownName;
        model->SetActive(match);
        if (match) shown = model;
    }
    if (!shown) {
        shown = ObjectPool::Instance().Get("Modles", modelName, animalModelParent, false);
        if (!shown) return;
        int tipModel = info->RefFloor ? info->RefFloor->TipModel : 0;
        // The child "Model_<TipModel>" serves only as a marker for position and rotation; without
        // it the model sits at the parent's origin, unrotated.
        engine::GameObject* place =
            animalModelParent ? animalModelParent->Find(fmt::format("Model_{0}", tipModel)) : nullptr;
        shown->transform().SetLocalPosition(place ? place->transform().localPosition() : glm::vec3(0.0f));
        shown->transform().SetLocalEulerAngles(place ? place->transform().localEulerAngles()
                                                     : glm::vec3(0.0f));
        SetLayerRecursively(shown, engine::NameToLayer("UI"));
        chickenList.push_back(shown);
    }
    // A floor number's model is the picture of that number's worker, in every factory.
    anim = shown->GetComponentInChildren<engine::Animator>(true);
    if (txtHead) txtHead->SetText(HeadText(*info));
    if (txtWorker) txtWorker->SetText(WorkerText(*info));
}

void NewFloorWindow::ShowToilet(int step) {
    for (engine::GameObject* model : chickenList) model->SetActive(false);
    // The floor of an earlier announcement must not decide this one's interstitial.
    floorInfo = nullptr;
    // Keeps OnOpen from animating a floor model that has just been hidden.
    anim = nullptr;
    RecycleToilet();
    if (txtHead) txtHead->SetText(RefLanguage::GetValue(PlayerTexts::kToiletHead));
    if (txtWorker) txtWorker->SetText(RefLanguage::GetValue(PlayerTexts::kToiletLine));
    engine::GameObject* model =
        ObjectPool::Instance().Get("Toilet", "closestoolUI_" + std::to_string(step), toiletModel, false);
    if (!model) return;
    // The pose is reset because a pooled object may still carry the one from its last use.
    model->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    model->transform().SetLocalScale(glm::vec3(1.0f));
    model->SetActive(true);
    toilet = model;
}

void NewFloorWindow::OnOpen() {
    if (anim) anim->SetBool("IsIdle", true);
}

void NewFloorWindow::InitMsg() {
    if (buttons_.empty()) buttons_.Add(btnOK, [this] { OnOKClick(); });
}

void NewFloorWindow::ClearMsg() {
    buttons_.Clear();
    // The toilet is returned along with the listeners, while floor models stay cached for the next
    // announcement.
    RecycleToilet();
}

void NewFloorWindow::RecycleToilet() {
    if (!toilet) return;
    ObjectPool::Instance().Recycle(toilet, false);
    toilet = nullptr;
}

void NewFloorWindow::OnOKClick() {
    // The first floor of a factory and a floor opened by watching an ad bring no interstitial.
    if (floorInfo == nullptr || (FloorID > 1 && !floorInfo->IsAdUnlock))
        OrvoGames::AdManager::Instance().ShowInterstitialAD();
    floorInfo = nullptr;
    WindowMgr::Instance().CloseWindow<NewFloorWindow>();
}
