/*
 * Works out from the game's facts which step of the opening guide is due and what the hand points
 * at. The constructor restores the step from the save, and Update moves it forward only, so a step
 * once passed stays passed even if its facts stop holding.
 */
#include "progression/FirstGuide.h"

#include <string>

#include "framework/LocalSave.h"
#include "platform/log/Log.h"

FirstGuide::FirstGuide() {
    int saved = LocalSave::GetInt(GUIDE_STEP_KEY, 0);
    if (saved < 0 || saved > static_cast<int>(Step::Done)) {
        engine::Log::Warning("GuideStep " + std::to_string(saved) + " is not 0..3: the guide is over");
        saved = static_cast<int>(Step::Done);
    }
    step_ = static_cast<Step>(saved);
}

bool FirstGuide::StepDone(Step step, const Facts& facts) {
    switch (step) {
        case Step::OpenFloor:
            return facts.floorOneLevel >= 1;
        // Cash in the balance means the store was collected (or paid by a reward: nothing to show then).
        case Step::Collect:
            // Level 2 also counts, because a player may have spent all the collected cash on the
            // upgrade and be back at 0.
            return facts.cash > 0 || facts.floorOneLevel >= 2;
        case Step::Upgrade:
            return facts.floorOneLevel >= 2;
        case Step::Done:
            return false;
    }
    return false;
}

FirstGuide::Target FirstGuide::Update(const Facts& facts) {
    Step before = step_;
    // A loop, since one call may pass several steps: with floor 1 already at level 2, a fresh
    // guide goes straight from OpenFloor to Done.
    while (step_ != Step::Done && StepDone(step_, facts))
        step_ = static_cast<Step>(static_cast<int>(step_) + 1);
    // Called every frame, so the save is written only when the step moved.
    if (step_ != before) LocalSave::SetInt(GUIDE_STEP_KEY, static_cast<int>(step_));
    switch (step_) {
        case Step::OpenFloor:
            return Target::FreeCard;
        case Step::Collect:
            return facts.store > 0 ? Target::Collect : Target::None;
        case Step::Upgrade:
            return facts.floorOneAffordable ? Target::FloorUpgrade : Target::None;
        case Step::Done:
            return Target::None;
    }
    return Target::None;
}
