#pragma once

#include <string_view>

// The first minute's pointing hand: open the free floor, collect the coin store, level floor 1.
// Each step ends when it is done (saved as "GuideStep" at once) and the guide never returns.
class FirstGuide {
public:
    static constexpr std::string_view GUIDE_STEP_KEY = "GuideStep";

    enum class Step { OpenFloor = 0, Collect = 1, Upgrade = 2, Done = 3 };
    enum class Target { None, FreeCard, Collect, FloorUpgrade };

    // What the guide needs to know of the game, read fresh each frame.
    struct Facts {
        int floorOneLevel = 0;
        double cash = 0;
        double store = 0;
        bool floorOneAffordable = false;
    };

    // Reads the saved step (a damaged value counts as done: better no guide than a wrong one).
    FirstGuide();

    Step step() const { return step_; }
    bool done() const { return step_ == Step::Done; }
    // Passes every step the facts show done and says where the hand points now.
    Target Update(const Facts& facts);

private:
    static bool StepDone(Step step, const Facts& facts);

    Step step_ = Step::OpenFloor;
};
