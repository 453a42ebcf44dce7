#include "framework/SoundCues.h"

#include "framework/SoundMgr.h"

namespace {

void Play(std::string_view name) {
    SoundMgr::Instance().PlaySound(name);
}

}  // namespace

// One table, so registering and removing cannot drift apart.
#define FT_SOUND_CUES(X)                                      \
    X(SendType::FloorUnlock, &SoundCues::OnFloorUnlock)       \
    X(SendType::FloorPrestigeUpgrade, &SoundCues::OnPrestige) \
    X(SendType::OnHit, &SoundCues::OnHit)                     \
    X(SendType::ResearchRefresh, &SoundCues::OnLevelBought)   \
    X(SendType::CEOUpgrade, &SoundCues::OnLevelBought)        \
    X(SendType::UnLockItemSuccess, &SoundCues::OnPurchase)    \
    X(SendType::ShowFlyCoin, &SoundCues::OnReward)

void SoundCues::Init() {
    if (started_) return;
    started_ = true;
#define FT_SUBSCRIBE(type, method) \
    subs_.push_back(Send::Subscribe(type, BroadcastCallBack::Of<method>(this)));
    FT_SOUND_CUES(FT_SUBSCRIBE)
#undef FT_SUBSCRIBE
}

void SoundCues::Clear() {
    if (!started_) return;
    started_ = false;
    subs_.clear();
}

void SoundCues::OnFloorUnlock(const Payload&) {
    Play(sfx::kFloorOpen);
}
void SoundCues::OnPrestige(const Payload&) {
    Play(sfx::kPrestige);
}
// Throttled like every effect: ten floors striking at once sound as one soft knock.
void SoundCues::OnHit(const Payload&) {
    Play(sfx::kStrike);
}
// A research level or a manager hired or levelled sounds like a floor's level.
void SoundCues::OnLevelBought(const Payload&) {
    Play(sfx::kUpgrade);
}
void SoundCues::OnPurchase(const Payload&) {
    Play(sfx::kPurchase);
}
void SoundCues::OnReward(const Payload&) {
    Play(sfx::kReward);
}
