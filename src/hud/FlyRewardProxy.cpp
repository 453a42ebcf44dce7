/*
 * Runs the flight of a reward object across the HUD and hands its prize to a window when tapped. A
 * ShowFlyReward message draws a prize and starts the fly-in; RepeMove then swings the object from
 * side to side, rescheduling itself, until Update finds its time is up and calls FlyOut. A tap
 * ends the flight early through Hide. The three tween handles are shared by all these phases, so
 * each new phase goes through StopAll or replaces the handles it needs.
 */
#include "hud/FlyRewardProxy.h"

#include <string_view>

#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progression/BoostMgr.h"
#include "progression/FlyReward.h"
#include "ui/UiClick.h"
#include "ui/WindowMgr.h"
#include "ui/economy/FlyRewardWindow.h"

namespace {
// Canvas y runs opposite to flight y and depth is dropped: the spawn point (4, -1, 99) becomes
// (480, 120, 0).
glm::vec3 ToCanvas(glm::vec3 p) {
    return {p.x * FlyRewardProxy::kUnit, -p.y * FlyRewardProxy::kUnit, 0.0f};
}

std::string_view ModelOf(FlyRewardType type) {
    switch (type) {
        case FlyRewardType::AutoCollect:
            return "Bonus_1";
        case FlyRewardType::Boost:
            return "Bonus_2";
        case FlyRewardType::Coin:
            break;
    }
    // Coin breaks out of the switch to here, which also gives a value outside the enum a model.
    return "Bonus_3";
}
}  // namespace

FlyRewardProxy::FlyRewardProxy(const ChildBinder& at) : ItemGO(at.root()) {
    engine::GameObject* go = at.root();
    // With the offset added the stops are (2, 2, 99), (0, -1, 100) and (2, -4, 99). The first
    // equals the initial repePos, so the first RandomPos picks one of the other two.
    for (glm::vec3 p : {glm::vec3(2, 3, 99), glm::vec3(0, 0, 100), glm::vec3(2, -3, 99)})
        posList.push_back(p + offsetPos);
    if (!go) return;
    Trans = &go->transform();
    btnReward = at.Bind<engine::Button>("Button");
    if (engine::GameObject* fly = go->Find("Button/fly"))
        for (int i = 0; i < fly->transform().childCount(); ++i)
            rewardModelList.push_back(&fly->transform().GetChild(i)->gameObject());
    go->SetActive(false);
}

// The subscription goes before the tweens, so no message can start a new flight during teardown.
// The tween callbacks capture this and must not outlive it.
FlyRewardProxy::~FlyRewardProxy() {
    showSub_.reset();
    StopAll();
}

float FlyRewardProxy::Now() {
    return static_cast<float>(engine::Engine::Current().time().time());
}

// Undoes ToCanvas for x and y; the depth was lost there, so Z_POS stands in for it.
glm::vec3 FlyRewardProxy::position() const {
    if (!Trans) return glm::vec3(0.0f);
    glm::vec3 c = Trans->localPosition();
    return {c.x / kUnit, -c.y / kUnit, Z_POS};
}

void FlyRewardProxy::SetPosition(glm::vec3 p) {
    if (Trans) Trans->SetLocalPosition(ToCanvas(p));
}

void FlyRewardProxy::OnOpen() {
    Util::SetExpandActive(ItemGO, false);
    if (listener_ == 0) listener_ = AddClickListener(btnReward, [this] { OnRewardClick(); });
    if (!showSub_.active())
        showSub_ = Send::Subscribe(SendType::ShowFlyReward,
                                   BroadcastCallBack::Of<&FlyRewardProxy::OnShowFlyReward>(this));
}

void FlyRewardProxy::OnClose() {
    StopAll();
    Util::SetExpandActive(ItemGO, false);
    Util::RemoveListener(btnReward, listener_);
    listener_ = 0;
    showSub_.reset();
}

// Reset has already started the fly-in by the time the prize is drawn, which is why the empty case
// must stop the tweens again.
void FlyRewardProxy::OnShowFlyReward(const Payload& /*objs*/) {
    isRecycle = false;
    Reset();
    std::optional<FlyPrize> prize = FlyReward::Draw();
    if (!prize) {
        // Nothing to offer yet: it stays away, and the pacing starts again.
        StopAll();
        Send::SendMsg(SendType::HideFlyReward);
        return;
    }
    curRewardType = prize->type;
    reward = prize->cash;
    for (engine::GameObject* model : rewardModelList)
        model->SetActive(model->name() == ModelOf(curRewardType));
    Util::SetExpandActive(ItemGO, true);
}

// Puts the object at the spawn point and flies it to a random stop in 2 s, after which RepeMove
// takes over. The 30 s limit counts from here, so it includes the fly-in.
void FlyRewardProxy::Reset() {
    StopAll();
    RandomPos();
    SetPosition(spawnPos);
    isRecycle = false;
    dir = 1;
    startTime = Now();
    if (!Trans) return;
    moveTW = engine::Tweens::LocalMove(*Trans, ToCanvas(repePos), 2.0f);
    moveTW->SetEase(engine::Ease::InOutQuad).SetTarget(ItemGO);
    moveTW->OnComplete([this] {
        moveTW.reset();
        RepeMove();
    });
}

void FlyRewardProxy::RepeMove() {
    if (!Trans) return;
    RandomPos();
    // The sign flips on each swing and mirrors the stop's x: after a fly-in to (2, 2), picking (2,
    // -4) sends the object to (-2, -4). The stop with x 0 stays in the middle either way.
    dir = -dir;
    std::vector<glm::vec3> path =
        GetMovePath(position(), {repePos.x * static_cast<float>(dir), repePos.y, repePos.z}, 5);
    for (auto& p : path) p = ToCanvas(p);
    if (repeTW) repeTW->Kill();
    repeTW = engine::Tweens::Path(*Trans, path, ANIM_TIME, engine::PathType::CatmullRom, 10, true);
    repeTW->SetEase(engine::Ease::InOutQuad).SetTarget(ItemGO);
    if (coDelay) coDelay->Kill();
    // The next swing starts 7 s after this one: 4 s of movement and 3 s of rest.
    coDelay = engine::Tweens::Delay(ANIM_TIME + WAIT_TIME, [this] {
        coDelay.reset();
        RepeMove();
    });
    coDelay->SetTarget(ItemGO);
}

void FlyRewardProxy::RandomPos() {
    std::vector<glm::vec3> others;
    for (const auto& p : posList)
        if (p != repePos) others.push_back(p);
    if (others.empty()) return;
    repePos = others[static_cast<std::size_t>(ToolMgr::Instance().Range(0, static_cast<int>(others.size())))];
}

std::vector<glm::vec3> FlyRewardProxy::GetMovePath(glm::vec3 start, glm::vec3 end, int n) const {
    std::vector<glm::vec3> points;
    if (n < 1) return points;
    auto& random = engine::Engine::Current().random();
    points.emplace_back(start.x, start.y * 1.2f, start.z);
    for (int i = 1; i < n; ++i) {
        float r = i % 2 == 1 ? random.Range(0.05f, 0.15f) : random.Range(-0.15f, -0.05f);
        points.emplace_back(points.back().x + (end.x - start.x) / static_cast<float>(n), start.y * 1.2f + r,
                            Z_POS);
    }
    points.back() = end;
    return points;
}

void FlyRewardProxy::Update() {
    if (!ItemGO) return;
    if (BoostMgr::Instance().IsShowFly && !ItemGO->activeSelf()) ItemGO->SetActive(true);
    // isRecycle lets FlyOut start once; without it the expired timer would restart the exit path
    // every frame.
    if (ItemGO->activeSelf() && !isRecycle && Now() - startTime >= REWARD_DISAPPEAR_TIME) FlyOut();
}

// Leaves by the side of the last swing, since the spawn point's x takes the sign of dir: -4 after
// a swing to the left. Trans needs no check, because Update has checked ItemGO and the constructor
// sets both from the same object.
void FlyRewardProxy::FlyOut() {
    isRecycle = true;
    StopAll();
    std::vector<glm::vec3> path =
        GetMovePath(position(), {spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z}, 5);
    for (auto& p : path) p = ToCanvas(p);
    moveTW = engine::Tweens::Path(*Trans, path, 2.0f, engine::PathType::CatmullRom, 10, true);
    moveTW->SetTarget(ItemGO);
    moveTW->OnComplete([this] {
        // The finished tween is let go first, so the StopAll below does not kill the tween whose
        // callback is running.
        moveTW.reset();
        Send::SendMsg(SendType::HideFlyReward);
        StopAll();
        Util::SetExpandActive(ItemGO, false);
    });
}

void FlyRewardProxy::OnRewardClick() {
    // Type and amount are copied before Hide sends its message, so the window gets the prize that
    // was tapped whatever the handlers change.
    FlyRewardType type = curRewardType;
    double prize = reward;
    Hide();
    if (FlyRewardWindow* win = FlyRewardWindow::Instance())
        win->OpenWindow(type, prize);
    else
        WindowMgr::Instance().OpenWindow<FlyRewardWindow>();  // logs that the window is missing
}

void FlyRewardProxy::Hide() {
    Send::SendMsg(SendType::HideFlyReward);
    StopAll();
    Util::SetExpandActive(ItemGO, false);
}

// Each handle is emptied before its tween is killed, so code reached from Kill finds no tween
// there to stop again.
void FlyRewardProxy::StopAll() {
    for (engine::TweenPtr* t : {&moveTW, &repeTW, &coDelay})
        if (*t) {
            auto running = std::move(*t);
            t->reset();
            running->Kill();
        }
}
