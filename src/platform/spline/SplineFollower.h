#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/spline/Spline.h"

namespace engine {

// Moves its object along a Spline. In uniform mode it advances each frame by
// frame time x followSpeed x speedMultiplier() world units, forward (percent rising) or backward,
// and stops at the ends. The object stands at the spline point plus `offset` (x along the
// spline's right, y along up) and faces its direction of travel.
// Template: { "type": "SplineFollower", "spline": "Path/From/Root" (scene path), "followSpeed": 2,
//             "direction": "forward" | "backward", "startPosition": 0, "follow": true,
//             "offset": [x, y], "applyRotation": true }
class SplineFollower : public Component {
public:
    enum class Direction { Forward, Backward };
    enum class FollowMode { Uniform, None };

    float followSpeed = 1.0f;
    Direction direction = Direction::Forward;
    FollowMode followMode = FollowMode::Uniform;
    // The percent the follower starts from when its spline is set.
    double startPosition = 0.0;
    glm::vec2 offset{0.0f};
    bool follow = true;
    bool applyRotation = true;
    // The game's speed factor (a boost); 1 when unset.
    std::function<float()> speedMultiplier;

    void Load(const nlohmann::json& props) override;
    void Start() override;
    void Update() override;

    Spline* spline() const { return spline_; }
    // Follows `spline` from startPosition.
    void SetSpline(Spline* spline);
    // Jumps to an arc distance from the spline's start / a percent of its length.
    void SetDistance(float distance);
    void SetPercent(double percent);
    double percent() const { return percent_; }
    float distance() const;

    // Advances by `dt` seconds as the frame would.
    void Advance(float dt);
    // Places the object at the current percent.
    void ApplyPosition();

private:
    // A follower waiting at an end is placed again at the same percent every frame. The place it
    // was given there, and everything that place is made from, so that an unchanged repeat can be
    // left out: what it would write is what the transform holds.
    struct Rest {
        bool known = false;
        double percent = 0.0;
        const Spline* spline = nullptr;
        unsigned long long table = 0;
        Direction direction = Direction::Forward;
        glm::vec2 offset{0.0f};
        bool applyRotation = true;
        glm::vec3 local{0.0f};
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        bool hasParent = false;
        glm::mat4 parentInverse{1.0f};
        glm::quat parentRotation{1.0f, 0.0f, 0.0f, 0.0f};
        unsigned long long parentVersion = 0;  // the parent's worldVersion() they were read at
        unsigned long long parentings = 0;     // and this transform's parentings()
    };
    // Notes the place just written (after ApplyPosition) / whether placing again would change nothing.
    void Remember();
    bool AtRest() const;

    std::string splinePath_;
    Spline* spline_ = nullptr;
    double percent_ = 0.0;
    std::size_t segment_ = 0;  // where the last evaluation found itself in the spline's table
    // The facing on a spline too short to have stretches.
    Spline::Facing shortFacing_;
    Rest rest_;
};

}  // namespace engine
