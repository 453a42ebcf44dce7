#pragma once

#include <memory>
#include <vector>

#include "economy/IVictimView.h"
#include "framework/Send.h"

namespace engine {
class GameObject;
class Spline;
class Transform;
}  // namespace engine
class Victim;
class VictimInfo;
class VictimUI;

// The view of a factory's victim line, on the factory's "Victim" child: spawns a victim whenever
// the line model asks, runs them every frame and applies the floors' strikes. Strikes arrive as
// OnHit with [0] the striking floor's transform, [1] the struck victim's transform (its root,
// where the "Victim" collider sits) and [2] the damage (float); an engine::GameObject* is taken
// for either transform and a double for the damage, so senders need not convert.
class VictimView final : public IVictimView {
public:
    static constexpr const char* kFolder = "ToiletChicken";
    static constexpr const char* kTemplate = "Chicken";

    explicit VictimView(engine::GameObject* _go);
    ~VictimView() override;
    VictimView(const VictimView&) = delete;
    VictimView& operator=(const VictimView&) = delete;

    void SetData(::VictimInfo* victimInfo);
    // Removes every victim at once, hides the line and lets go of the model.
    void ClearData();
    // `pictureDue`: whether this frame may be drawn (PoseDeferral::pictureDue), read once a frame.
    void Update(bool pictureDue);
    void Refresh();
    void RefreshUI() override;
    void CreateVictim() override;
    void OnVictimFinish(Victim* victim);
    void Upgrade() {}
    void OnHit(const Payload& payload);

    engine::GameObject* go = nullptr;
    engine::Transform* Trans = nullptr;
    ::VictimInfo* VictimInfo = nullptr;
    std::unique_ptr<::VictimUI> VictimUI;
    std::vector<std::unique_ptr<Victim>> vicList;
    engine::Spline* spline = nullptr;

private:
    // Victims removed during this frame's work; dropped at the next safe point.
    std::vector<std::unique_ptr<Victim>> finished_;
    Send::Subscription hitSub_;
};
