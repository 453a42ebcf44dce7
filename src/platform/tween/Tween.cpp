/*
 * Plays tweens against time that the runner hands in. TweenRunner::Tick calls Advance, which moves
 * elapsed_ through the virtual Goto; a plain tween eases and applies a value there, while a
 * sequence passes the time on to its children. Ending or nesting a tween only raises the runner's
 * goneCount_, and Sweep later drops it from the list. That split lets callbacks start and kill
 * tweens while the list is being walked.
 */
#include "platform/tween/Tween.h"

#include <tweeny.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/tween/TweenGuard.h"

namespace engine {

// The input is clamped but the result is not: the Back and Elastic curves leave [0, 1] on the way,
// so setters must cope with overshoot.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

Tween::Tween(float duration, Begin begin, Apply apply)
    : duration_(duration < 0 ? 0 : duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

Tween& Tween::SetTarget(GameObject* target) {
    target_ = target;
    if (target) TweenGuard::Watch(*target);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        Goto(totalTime());
        // Sequence::Goto subtracts the delay again, and rounding can leave it just short of
        // length_, so the end is forced here.
        if (!finished_) Finish();
    }
    killed_ = true;
    Gone();
}

void Tween::Gone() {
    if (runner_) ++runner_->goneCount_;
}

bool Tween::Advance(float dt) {
    if (!IsActive()) return true;
    Goto(elapsed_ + dt);
    return !IsActive();
}

// With delay 0.5 and duration 2, time 1.5 gives t = 0.5, which the default OutQuad turns into
// 0.75. Nothing is applied during the delay, and begin_ runs once, before the first apply_,
// because it captures the start value.
void Tween::Goto(float time) {
    if (!IsActive()) return;
    elapsed_ = std::max(time, 0.0f);
    if (elapsed_ < delay_ && elapsed_ < totalTime()) return;
    if (!began_) {
        began_ = true;
        if (begin_) begin_();
    }
    if (apply_) {
        float t = duration_ <= 0 ? 1.0f : std::min((elapsed_ - delay_) / duration_, 1.0f);
        apply_(t >= 1.0f ? 1.0f : Evaluate(ease_, t));
    }
    if (elapsed_ >= totalTime()) Finish();
}

void Tween::Finish() {
    if (finished_) return;
    // Set before the callback runs, so a Kill or Goto from inside it returns at once. The callback
    // is moved to a local so that replacing onComplete_ meanwhile cannot destroy the running
    // function.
    finished_ = true;
    Gone();
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        onComplete_ = nullptr;
        callback();
    }
}

Sequence::Sequence() : Tween(0, nullptr, nullptr) {
    SetEase(Ease::Linear);
}

void Sequence::Grow(float end) {
    length_ = std::max(length_, end);
    SetDuration(length_);
}

// Appending tweens of 1 s and 2 s starts them at 0 and 1 and gives length 3; joining one of 3 s
// then starts it at 1 and makes the length 4. The child's total time is read here, so set its
// delay before adding it.
Sequence& Sequence::Append(const TweenPtr& tween) {
    tween->nested_ = true;
    tween->Gone();
    lastStart_ = length_;
    entries_.push_back({lastStart_, tween});
    Grow(lastStart_ + tween->totalTime());
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    tween->nested_ = true;
    tween->Gone();
    entries_.push_back({lastStart_, tween});
    Grow(lastStart_ + tween->totalTime());
    return *this;
}

// Leaves lastStart_ alone, so a later Join still lines up with the last Append.
Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    tween->nested_ = true;
    tween->Gone();
    entries_.push_back({at, tween});
    Grow(at + tween->totalTime());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Grow(length_ + std::max(seconds, 0.0f));
    // A Join after the interval starts at the end of the gap.
    lastStart_ = length_;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto call = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    call->OnComplete(std::move(callback));
    // A zero-length child: it finishes, and so calls back, at the first Goto that reaches its
    // start.
    entries_.push_back({length_, call});
    return *this;
}

void Sequence::Goto(float time) {
    if (!IsActive()) return;
    MarkElapsed(std::max(time, 0.0f));
    float t = time - delay();
    if (t < 0) return;
    // Children in timeline order, so callbacks and completions happen in order.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        // The child gets its own local time, capped at its end: with t = 1.5 and start 1 it is put
        // at 0.5. Ended children are skipped, so going back does not replay them.
        if (t >= e.start && e.tween->IsActive()) e.tween->Goto(std::min(t - e.start, e.tween->totalTime()));
        if (!IsActive()) return;  // a callback killed the sequence
    }
    // length_ is read after the children ran, so a callback that appends more time keeps the
    // sequence going.
    if (t >= length_) Finish();
}

void Sequence::KillTweensOf(const GameObject* object) {
    Tween::KillTweensOf(object);
    for (auto& e : entries_) e.tween->KillTweensOf(object);
}

TweenRunner::~TweenRunner() {
    // Handles may outlive the runner, and Gone would otherwise write through a dangling pointer.
    for (auto& t : tweens_) t->runner_ = nullptr;
}

void TweenRunner::Add(TweenPtr tween) {
    if (!tween) return;
    tween->runner_ = this;
    // Its own Gone call came before runner_ was set, so it is counted here.
    if (!tween->IsActive() || tween->nested()) ++goneCount_;
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Tick(float deltaTime, float unscaledDeltaTime) {
    // Tweens added by a completion callback start next frame; what callbacks kill stays listed
    // (and alive) until the frame's tweens are through.
    std::size_t count = tweens_.size();
    ++ticking_;
    for (std::size_t i = 0; i < count; ++i) {
        // A raw pointer, because a callback's Add may reallocate tweens_; the tween itself stays
        // owned by the list until Sweep.
        Tween* t = tweens_[i].get();
        if (!t->nested()) t->Advance(t->unscaled() ? unscaledDeltaTime : deltaTime);
    }
    --ticking_;
    Sweep(true);
}

void TweenRunner::Sweep(bool nestedToo) {
    if (ticking_ || goneCount_ == 0) return;  // most frames: every tween plays on
    auto gone = [nestedToo](const TweenPtr& t) { return !t->IsActive() || (nestedToo && t->nested()); };
    // (nested ones that stay keep the count up for the next full sweep)
    if (nestedToo) goneCount_ = 0;
    auto first = std::find_if(tweens_.begin(), tweens_.end(), gone);
    if (first == tweens_.end()) return;
    // Survivors slide down in order over the gaps.
    auto kept = first;
    for (auto it = first; it != tweens_.end(); ++it) {
        if (gone(*it)) {
            (*it)->runner_ = nullptr;
            gone_.push_back(std::move(*it));
        } else {
            *kept++ = std::move(*it);
        }
    }
    tweens_.erase(kept, tweens_.end());
    // only now: a tween's last owner going may run code that reaches the runner
    gone_.clear();
}

void TweenRunner::KillTarget(const GameObject* target) {
    // Killing without completing runs no completion callbacks here.
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->KillTweensOf(target);
    Sweep(false);
}

void TweenRunner::KillAll() {
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->Kill();
    Sweep(true);
}

}  // namespace engine
