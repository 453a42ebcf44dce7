#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// A Catmull-Rom curve (centripetal) through its points (local to its object), sampled by arc length.
// Template: { "type": "Spline", "points": [[x,y,z], ...], "closed": false, "samples": 16 }
class Spline : public Component {
public:
    struct Sample {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit tangent, in the direction of rising percent
    };

    void Load(const nlohmann::json& props) override;

    void SetPoints(std::vector<glm::vec3> localPoints, bool closed = false);
    const std::vector<glm::vec3>& points() const { return points_; }
    bool closed() const { return closed_; }

    // World length of the curve.
    float length() const;
    // `percent` 0..1 of the arc length (clamped); the world point there and its direction.
    Sample Evaluate(double percent) const;
    Sample EvaluateAtDistance(float distance) const;
    // The same, starting the table search at `segment` (a caller's last answer, updated): a
    // follower moves a little each frame, so it is usually right or next to it.
    Sample Evaluate(double percent, std::size_t& segment) const;
    Sample EvaluateAtDistance(float distance, std::size_t& segment) const;
    // The percent at an arc distance from the start (clamped).
    double DistanceToPercent(float distance) const;

private:
    // The raw Catmull-Rom chain at parameter u (segment index plus fraction), local space.
    glm::vec3 Raw(float u) const;
    void Rebuild() const;
    void EnsureBuilt() const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    int samplesPerSegment_ = 16;
    // world-space table of the arc: positions and cumulative lengths
    mutable std::vector<glm::vec3> table_;
    mutable std::vector<float> cumulative_;
    mutable std::vector<glm::vec3> tangents_;  // Sample::forward of the stretch ending at each entry
    mutable glm::mat4 builtFor_{0.0f};
    mutable unsigned long long builtVersion_ = 0;  // the transform's world version last checked
    mutable bool dirty_ = true;
};

}  // namespace engine
