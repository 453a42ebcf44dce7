#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic
};

// Eased progress of a linear t in [0, 1].
float Evaluate(Ease ease, float t);

// One animation over time. Made by the functions of Tweens.h and driven by the TweenRunner;
// callers keep the shared handle to kill it or to read whether it still runs.
class TweenRunner;

class Tween : public std::enable_shared_from_this<Tween> {
    friend class Sequence;
    friend class TweenRunner;

public:
    using Apply = std::function<void(float eased)>;
    using Begin = std::function<void()>;

    Tween(float duration, Begin begin, Apply apply);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds < 0 ? 0 : seconds;
        return *this;
    }
    // Real time instead of game time: plays while the game is slowed or paused.
    Tween& SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // The object whose destruction kills this tween.
    Tween& SetTarget(GameObject* target);

    // Stops it where it is; with `complete` it first jumps to the end and calls back.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_ && !finished_; }
    bool unscaled() const { return unscaled_; }
    GameObject* target() const { return target_; }
    float duration() const { return duration_; }
    float totalTime() const { return delay_ + duration_; }
    float elapsed() const { return elapsed_; }
    bool nested() const { return nested_; }

    // Moves the clock by dt. True once it has ended (finished or killed).
    bool Advance(float dt);
    // Puts it at `time` seconds from its start (delay included); sequences drive children so.
    virtual void Goto(float time);
    // Kills it, or the parts of it, that animate `object`.
    virtual void KillTweensOf(const GameObject* object) {
        if (target_ == object) Kill();
    }

protected:
    void Finish();
    // Ended or nested: the runner that lists it has something to sweep.
    void Gone();
    void SetDuration(float d) { duration_ = d < 0 ? 0 : d; }
    float delay() const { return delay_; }
    void MarkElapsed(float t) { elapsed_ = t; }

private:
    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool began_ = false;
    bool killed_ = false;
    bool nested_ = false;  // played by a sequence, not by the runner
    bool finished_ = false;
    GameObject* target_ = nullptr;
    TweenRunner* runner_ = nullptr;  // the runner listing it, while it does
    Begin begin_;
    Apply apply_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens placed on one timeline: Append plays after what is there, Join alongside the last
// appended, Insert at a time.
class Sequence final : public Tween {
public:
    Sequence();
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    void Goto(float time) override;
    // Children leave the runner, so a destroyed object's tweens must be found here too.
    void KillTweensOf(const GameObject* object) override;

private:
    struct Entry {
        float start;
        TweenPtr tween;
    };
    void Grow(float end);
    std::vector<Entry> entries_;
    float lastStart_ = 0;
    float length_ = 0;
};

// Runs every started tween once per frame, each on game or real time.
class TweenRunner {
public:
    TweenRunner() = default;
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    void Add(TweenPtr tween);
    void Tick(float deltaTime, float unscaledDeltaTime);
    // Kills every tween of an object (its destruction does this).
    void KillTarget(const GameObject* target);
    void KillAll();
    std::size_t Count() const { return tweens_.size(); }

private:
    // Drops the ended (and, `nestedToo`, those a sequence plays), unless a Tick walks the list.
    void Sweep(bool nestedToo);
    friend class Tween;
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> gone_;
    int ticking_ = 0;
    // Listed tweens that ended or were nested since the last sweep: most frames none, and the
    // sweep need not look.
    std::size_t goneCount_ = 0;
};

}  // namespace engine
