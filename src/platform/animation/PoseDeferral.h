#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

class Animator;
class GameObject;

// Animators whose picture-only curves (see Animator) wait to be written until a picture needs
// them. A run that seldom draws (the headless fast-forward) switches deferral on; every drawing
// of the scene calls Apply first, so what is drawn is what would have been written frame by frame.
// Off (the default), every curve is written in the frame that samples it.
class PoseDeferral {
public:
    bool enabled() const { return enabled_; }
    // Switching off writes what is pending.
    void SetEnabled(bool enabled);

    // Writes every pending pose. Before drawing, and before a frame whose scripts place things
    // from animated objects (a health bar facing the camera) when that frame will be drawn.
    void Apply();
    // Writes the pending poses of the animators on `object` and above it, for code that reads
    // where an animated object is (an effect started at it).
    static void ApplyAbove(const GameObject& object);
    std::size_t pendingCount() const { return pending_.size(); }
    // Whether this frame's picture may be drawn: always while deferral is off, else only in the
    // frame a run ends with (RunFor marks it). Scripts that only place things for the picture (a
    // bar turned to the camera) can wait for it.
    bool pictureDue() const { return !enabled_ || pictureFrame_; }
    void SetPictureFrame(bool due) { pictureFrame_ = due; }
    // Whether no picture can be drawn before game time `time`: deferral is on and a run is under
    // way that ends later (RunFor tells its end). A thing only a picture shows that is gone by
    // then (a pop-up in the middle of a fast-forward) need not be made at all.
    bool unseenBefore(double time) const { return enabled_ && time < runEnd_; }
    void SetRunEnd(double end) { runEnd_ = end; }
    static constexpr double kNoRun = -std::numeric_limits<double>::infinity();

private:
    friend class Animator;
    // Kept in the order the animators first deferred, so a flush writes as the frame would have.
    void Add(Animator& animator) { pending_.push_back(&animator); }
    void Remove(Animator& animator);

    bool enabled_ = false;
    bool pictureFrame_ = false;
    double runEnd_ = kNoRun;
    std::vector<Animator*> pending_;
    std::vector<Animator*> flushing_;
};

}  // namespace engine
