#pragma once

#include <cstddef>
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

private:
    friend class Animator;
    // Kept in the order the animators first deferred, so a flush writes as the frame would have.
    void Add(Animator& animator) { pending_.push_back(&animator); }
    void Remove(Animator& animator);

    bool enabled_ = false;
    bool pictureFrame_ = false;
    std::vector<Animator*> pending_;
    std::vector<Animator*> flushing_;
};

}  // namespace engine
