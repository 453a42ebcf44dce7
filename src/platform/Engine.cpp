/*
 * Builds the engine's services, makes the new engine the current one and drives them all frame by
 * frame. Frame fixes the order in which systems see each other's work, and RunFor repeats it up to
 * a point in game time. Quit and the destructor both end by saving the preferences, after the code
 * that may still write to them has run.
 */
#include "platform/Engine.h"

#include <stdexcept>

namespace engine {

namespace {

// An explicit file wins over the data folder; with neither there is no file.
std::optional<std::filesystem::path> AnalyticsFile(const EngineOptions& o) {
    if (o.analyticsFile) return o.analyticsFile;
    if (!o.dataDir) return std::nullopt;
    return *o.dataDir / "analytics.jsonl";
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      clock_(options_.virtualTime
                 ? std::unique_ptr<FrameClock>(std::make_unique<VirtualClock>(options_.fixedStep))
                 : std::make_unique<RealClock>()),
      wallClock_(options_.virtualTime && options_.wallStart ? WallClock::Virtual(*options_.wallStart)
                 : options_.virtualTime                     ? WallClock::Virtual(WallClock::Real().Now())
                                                            : WallClock::Real()),
      random_(options_.seed),
      resources_(options_.assets),
      audio_(std::make_unique<Audio>(resources_, options_.virtualTime)),
      prefs_(options_.saveFile ? std::make_unique<PrefsStore>(*options_.saveFile, options_.prefs)
                               : std::make_unique<PrefsStore>()),
      analytics_(AnalyticsFile(options_)),
      routines_(time_),
      ui_(std::make_unique<UiSystem>(resources_)),
      scene_(std::make_unique<Scene>(components_, routines_)),
      templates_(std::make_unique<Templates>(resources_, *scene_)),
      previous_(current_) {
    // The engine before this one is remembered and comes back in the destructor, so nested engines
    // must end in reverse order of their start.
    current_ = this;
    poses_.SetEnabled(options_.deferPoses);
    components_.Register<AudioSource>();
}

// Templates go first because they were built on the scene, and the save comes after the scene has
// gone, so writes made by leaving objects are still included.
Engine::~Engine() {
    templates_.reset();
    physics_.Shutdown();
    scene_.reset();
    audio_.reset();
    prefs_->Save();
    current_ = previous_;
}

void Engine::NoEngine() {
    throw std::logic_error("no engine is running");
}

void Engine::Frame() {
    Frame(clock_->NextDelta());
}

void Engine::Frame(double delta) {
    if (suspended()) {
        wallClock_.OnFrame(delta);
        // Input is closed even while suspended, so it does not pile up for the first frame after
        // the return.
        input_.EndFrame();
        return;
    }
    time_.BeginFrame(delta);
    wallClock_.OnFrame(delta);
    ui_->InvalidateLayout();
    scene_->Update();
    physics_.Step();
    routines_.Tick();
    tweens_.Tick(time_.deltaTime(), time_.unscaledDeltaTime());
    scene_->LateUpdate();
    // Objects destroyed anywhere in the frame leave only here, after every script, routine and
    // tween has run.
    scene_->FlushDestroyed();
    prefs_->CommitFrame();
    input_.EndFrame();
}

void Engine::RunFor(double seconds) {
    if (suspended()) {
        if (seconds > 0) wallClock_.OnFrame(seconds);
        return;
    }
    double end = time_.time() + seconds;
    // Outside a run a picture may come at any time.
    struct RunEnd {
        PoseDeferral& poses;
        ~RunEnd() { poses.SetRunEnd(PoseDeferral::kNoRun); }
    } runEnd{poses_};
    poses_.SetRunEnd(end);
    // The small tolerance absorbs rounding: sixty steps of 1/60 s may add up to just under 1, and
    // RunFor(1) must not run a 61st frame for that.
    while (time_.time() + 1e-9 < end && !quitting_ && !suspended()) {
        double delta = clock_->NextDelta();
        // the time BeginFrame will reach, by the same sum
        bool last = !(time_.time() + delta * time_.timeScale() + 1e-9 < end);
        if (last && poses_.pendingCount()) poses_.Apply();
        poses_.SetPictureFrame(last);
        Frame(delta);
        poses_.SetPictureFrame(false);
    }
}

bool Engine::SetFocus(bool focus) {
    // Set before the broadcast, so callbacks that ask already see the new state.
    focus_ = focus;
    scene_->BroadcastFocus(focus);
    return focus || prefs_->Save();
}

bool Engine::Quit() {
    // A repeated call returns the first result without telling the scene again.
    if (quitting_) return quitSaved_;
    quitting_ = true;
    if (options_.virtualTime && !options_.wallStart) {
        // A later run on the real clock must not find the player left in the future.
        double real = WallClock::Real().Now();
        // The step is negative: a clock at 5000 against a real 4000 moves by -1000.
        if (wallClock_.Now() > real) wallClock_.Advance(real - wallClock_.Now());
    }
    // Comes before the save, so what the quit callbacks write is saved too.
    scene_->BroadcastQuit();
    quitSaved_ = prefs_->Save();
    return quitSaved_;
}

}  // namespace engine
