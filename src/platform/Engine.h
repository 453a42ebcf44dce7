#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/input/InputState.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path assets = "assets";
    // The preferences store's file; none keeps the store in memory.
    std::optional<std::filesystem::path> saveFile;
    // The data folder (log, analytics); none keeps them in memory.
    std::optional<std::filesystem::path> dataDir;
    // The analytics file; none means analytics.jsonl in the data folder.
    std::optional<std::filesystem::path> analyticsFile;
    // Lock waits and test seams of the store.
    PrefsOptions prefs;
    std::uint64_t seed = 1;
    // Virtual time: fixed frame steps and a wall clock that moves with them.
    bool virtualTime = true;
    double fixedStep = 1.0 / 60.0;
    // Epoch seconds the virtual wall clock starts at; none means the system's now.
    std::optional<double> wallStart;
    // Picture-only animation curves wait until something draws (runs that seldom draw).
    bool deferPoses = false;
};

// The engine layer as one object: time, routines, the scene and its templates, resources, the
// preferences store, the wall clock, the random source and device services. One engine is current
// at a time (the game, or a test's fresh one); game code reaches it through Current().
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: scripts ask for it many times a frame.
    static Engine& Current() {
        if (!current_) [[unlikely]]
            NoEngine();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    const EngineOptions& options() const { return options_; }
    Time& time() { return time_; }
    FrameClock& clock() { return *clock_; }
    WallClock& wallClock() { return wallClock_; }
    Random& random() { return random_; }
    RoutineRunner& routines() { return routines_; }
    ComponentRegistry& components() { return components_; }
    Scene& scene() { return *scene_; }
    Templates& templates() { return *templates_; }
    Resources& resources() { return resources_; }
    Audio& audio() { return *audio_; }
    PrefsStore& prefs() { return *prefs_; }
    Device& device() { return device_; }
    Analytics& analytics() { return analytics_; }
    TweenRunner& tweens() { return tweens_; }
    // Animation poses waiting for a picture (see Animator).
    PoseDeferral& poses() { return poses_; }
    // Animator controllers, read once a path.
    AnimatorControllerCache& controllers() { return controllers_; }
    UiSystem& ui() { return *ui_; }
    // Trigger volumes, stepped once per frame after Update.
    Physics& physics() { return physics_; }
    // Screen size and pointer, filled by the app.
    InputState& input() { return input_; }

    // One frame: time, Start/Update, trigger volumes, routines, tweens, LateUpdate, destroyed objects
    // leave, the frame's writes are committed. While suspended only the wall clock moves.
    void Frame();
    void Frame(double delta);
    // Runs frames until `seconds` of game time have passed (while suspended: the wall clock moves
    // `seconds` and no frame runs). The last one starts from the applied
    // poses, as a frame after a drawn one does, so it can be drawn as if nothing had waited.
    void RunFor(double seconds);

    // The phone's focus and quit callbacks; focus loss and quit commit the store at once and return
    // whether the writes reached the file (true when there was nothing to save). A virtual wall
    // clock that began at the real time and ran ahead of it is set back to the real time before the
    // quit callbacks, so the save is never stamped in the future.
    bool SetFocus(bool focus);
    bool Quit();
    bool quitting() const { return quitting_; }
    // Asks the app to end this game and start a fresh one on the same save (after an import).
    void RequestRestart() { restart_ = true; }
    bool restartRequested() const { return restart_; }
    bool hasFocus() const { return focus_; }
    // A phone suspends an app that is put away: without focus (or with its window hidden, which
    // the app reports as a focus loss) no game time passes, and Frame only moves the wall clock,
    // so the time away is paid once, by the game's offline rule. A desktop player may keep the
    // game running in the background instead.
    void SetRunInBackground(bool run) { runInBackground_ = run; }
    bool runInBackground() const { return runInBackground_; }
    bool suspended() const { return !focus_ && !runInBackground_; }
    // Halve the frame rate while the picture changes (the app's loop reads it).
    void SetBatterySaver(bool on) { batterySaver_ = on; }
    bool batterySaver() const { return batterySaver_; }

private:
    [[noreturn]] static void NoEngine();
    static inline Engine* current_ = nullptr;

    EngineOptions options_;
    bool restart_ = false;
    Time time_;
    std::unique_ptr<FrameClock> clock_;
    WallClock wallClock_;
    Random random_;
    Resources resources_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<PrefsStore> prefs_;
    Device device_;
    Analytics analytics_;
    Physics physics_;
    InputState input_;
    ComponentRegistry components_;
    RoutineRunner routines_;
    TweenRunner tweens_;  // before the scene: objects leaving kill their tweens
    PoseDeferral poses_;  // before the scene: animators leave it as they go
    AnimatorControllerCache controllers_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Templates> templates_;
    Engine* previous_ = nullptr;
    bool quitting_ = false;
    bool quitSaved_ = true;
    bool focus_ = true;
    bool runInBackground_ = false;
    bool batterySaver_ = false;
};

}  // namespace engine
