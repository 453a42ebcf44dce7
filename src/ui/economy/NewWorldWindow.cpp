/*
 * Shows how many of the world's factories are complete and lets the player through the gate once
 * they all are. Refresh rebuilds the row of points, the text and the lock image from FactoryMgr,
 * on opening and again on each RefreshNewWorld message while subscribed. Points are created on
 * demand, reused and hidden when surplus. OnEnterClick takes the lock image's active state as the
 * answer to whether the gate is open.
 */
#include "ui/economy/NewWorldWindow.h"

#include <string>

#include "economy/FactoryMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefWorld.h"
#include "ui/TemplateCopy.h"
#include "ui/WindowMgr.h"

namespace {

// The gate names the world it leads to, in the capitals of the rest of its text.
std::string NextWorldName(int curWorldID) {
    const RefWorld* next = RefWorld::cacheMap.Find(curWorldID + 1);
    std::string name = next ? next->WorldName : std::string();
    // Covers both a missing next world and one without a name.
    if (name.empty()) return RefLanguage::GetValue("NEXT WORLD");
    name = RefLanguage::GetValue(name);
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so this ASCII test cannot alter
        // them.
        if (c >= 'a' && c <= 'z') name[i] = static_cast<char>(c - 'a' + 'A');
        // Latin-1 letters (à..þ, not ÷) in UTF-8: the capital is 0x20 below.
        if (c == 0xC3 && i + 1 < name.size()) {
            auto d = static_cast<unsigned char>(name[i + 1]);
            // For example é, C3 A9, becomes É, C3 89. The range stops before ÿ (BF), whose capital
            // lies outside this block.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) name[i + 1] = static_cast<char>(d - 0x20);
            // Skips the second byte, which has been dealt with.
            ++i;
        }
    }
    return name;
}

}  // namespace

NewWorldPoint::NewWorldPoint(const ChildBinder& at) : itemGO_(at.root()) {
    imgYes = at.Bind<engine::Image>("yes");
}

void NewWorldPoint::Show(bool achieve) {
    if (imgYes) Util::SetExpandActive(&imgYes->gameObject(), achieve);
    Util::SetExpandActive(itemGO_, true);
}

// Only hides the point; it stays in pointList for a world with more factories.
void NewWorldPoint::Clear() {
    Util::SetExpandActive(itemGO_, false);
}

void NewWorldWindow::InitCtrl() {
    txtDesc = Bind<engine::Text>("Root/TopBG/Text");
    btnEnter = Bind<engine::Button>("Root/TopBG/btnEnter");
    imgUnActive = Bind<engine::Image>("Root/TopBG/btnEnter/unactive");
    pointTemplate = BindChild(kPointPath);
    // The template is the first point.
    if (pointTemplate)
        pointList.push_back(std::make_unique<NewWorldPoint>(Binder().At(pointTemplate, kPointPath)));
}

void NewWorldWindow::OnPreOpen() {
    Refresh();
}

void NewWorldWindow::InitMsg() {
    if (buttons_.empty()) buttons_.Add(btnEnter, [this] { OnEnterClick(); });
    // Held in a member because the callback points at this window; ClearMsg resets it.
    refreshSub_ = Send::Subscribe(SendType::RefreshNewWorld,
                                  BroadcastCallBack::Of<&NewWorldWindow::OnRefreshNewWorld>(this));
}

void NewWorldWindow::ClearMsg() {
    buttons_.Clear();
    refreshSub_.reset();
}

void NewWorldWindow::OnRefreshNewWorld(const Payload& /*objs*/) {
    Refresh();
}

void NewWorldWindow::Refresh() {
    FactoryMgr& factories = FactoryMgr::Instance();
    int n = factories.GetPointCount();
    int done = 0;
    engine::GameObject* parent = pointTemplate && pointTemplate->transform().parent()
                                     ? &pointTemplate->transform().parent()->gameObject()
                                     : nullptr;
    for (int i = 0; i < n; ++i) {
        // The list only grows: with 3 points and 5 factories two copies are made, and a later
        // world with 2 hides the last three.
        if (static_cast<int>(pointList.size()) <= i) {
            engine::GameObject* copy = pointTemplate ? CopyFromWindowTemplate(*pointTemplate) : nullptr;
            // A point that could not be made is not counted as done, so the gate stays locked
            // rather than opening early.
            if (!copy) break;
            pointList.push_back(std::make_unique<NewWorldPoint>(Binder().At(copy, kPointPath)));
        }
        bool complete = factories.IsFactoryInfoComplete(i);
        pointList[static_cast<std::size_t>(i)]->Show(complete);
        done += complete ? 1 : 0;
    }
    // Clamped to 0, since a negative count cast to size_t would become huge and leave old points
    // visible.
    for (std::size_t i = static_cast<std::size_t>(std::max(n, 0)); i < pointList.size(); ++i)
        pointList[i]->Clear();
    // One row of exactly this world's points, so a centred row stays centred.
    if (auto* grid = parent ? parent->GetComponent<engine::GridLayoutGroup>() : nullptr)
        grid->columns = std::max(n, 1);
    Util::SetTextFormat(txtDesc, "COMPLETE {0} FACTORIES\nTO ENTER\n{1}!",
                        {std::to_string(n), NextWorldName(factories.CurWorldID())});
    // With 4 factories and 3 done the lock shows; at 4 of 4 it goes away.
    if (imgUnActive) Util::SetExpandActive(&imgUnActive->gameObject(), done < n);
}

void NewWorldWindow::OnEnterClick() {
    // A click on the locked gate is ignored, so the window stays open and no message is sent.
    if (imgUnActive && imgUnActive->gameObject().activeSelf()) return;
    Send::SendMsg(SendType::HidePortal);
    FactoryMgr::Instance().EnterNextWorld();
    WindowMgr::Instance().CloseWindow<NewWorldWindow>();
}
