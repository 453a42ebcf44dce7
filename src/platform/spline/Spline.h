#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

// A Catmull-Rom curve (centripetal) through its points (local to its object), sampled by arc length.
// Template: { "type": "Spline", "points": [[x,y,z], ...], "closed": false, "samples": 16 }
class Spline : public Component {
public:
    struct Sample {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit tangent, in the direction of rising percent
    };

    // A follower's sideways axis and facing on a stretch of the given tangent, travelling in or
    // against it: made from those alone.
    struct Facing {
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        glm::quat look{1.0f, 0.0f, 0.0f, 0.0f};
        bool known = false;
    };
    static Facing FacingOf(const glm::vec3& forward, bool backward);

    void Load(const nlohmann::json& props) override;

    void SetPoints(std::vector<glm::vec3> localPoints, bool closed = false);
    const std::vector<glm::vec3>& points() const { return points_; }
    bool closed() const { return closed_; }

    // World length of the curve.
    float length() const {
        EnsureBuilt();
        return cumulative_.empty() ? 0.0f : cumulative_.back();
    }
    // `percent` 0..1 of the arc length (clamped); the world point there and its direction.
    Sample Evaluate(double percent) const;
    Sample EvaluateAtDistance(float distance) const;
    // The same, starting the table search at `segment` (a caller's last answer, updated): a
    // follower moves a little each frame, so it is usually right or next to it.
    Sample Evaluate(double percent, std::size_t& segment) const {
        EnsureBuilt();  // once for both the length and the lookup
        float len = cumulative_.empty() ? 0.0f : cumulative_.back();
        return Lookup(static_cast<float>(std::clamp(percent, 0.0, 1.0) * static_cast<double>(len)), segment);
    }
    Sample EvaluateAtDistance(float distance, std::size_t& segment) const;
    // Counts the table's rebuilds: a sample taken at the same version and percent is the same.
    unsigned long long tableVersion() const {
        EnsureBuilt();
        return tableVersion_;
    }
    // The percent at an arc distance from the start (clamped).
    double DistanceToPercent(float distance) const;
    // FacingOf the tangent a sample in table segment `segment` (as the evaluations above set it)
    // carries. Kept with the table: every follower passing that stretch shares it.
    const Facing& FacingAt(std::size_t segment, bool backward) const {
        Facing& f = facings_[segment * 2 + (backward ? 1 : 0)];
        if (!f.known) f = FacingOf(tangents_[segment], backward);
        return f;
    }
    // Whether the evaluations sample the table (and so set a segment FacingAt takes).
    bool sampled() const { return cumulative_.size() >= 2; }

private:
    // The raw Catmull-Rom chain at parameter u (segment index plus fraction), local space.
    glm::vec3 Raw(float u) const;
    void Rebuild() const;
    // A follower asks every frame: the usual answer (nothing moved) is inline.
    void EnsureBuilt() const {
        if (!dirty_ && gameObject().transform().worldVersion() == builtVersion_) return;
        Refresh();
    }
    void Refresh() const;
    // EvaluateAtDistance on the table as it is. Inline: a follower's evaluation is this, every frame.
    Sample Lookup(float distance, std::size_t& segment) const {
        std::size_t n = cumulative_.size();  // as long as the table, and cheaper to count
        if (n < 2) return Short();
        const float* cumulative = cumulative_.data();
        float d = std::clamp(distance, 0.0f, cumulative[n - 1]);
        // hi is the first entry past d (upper_bound), kept within [1, last]
        std::size_t last = n - 1;
        auto fits = [&](std::size_t h) {
            // h - 1 < last: h in [1, last] (h = 0 wraps round)
            return h - 1 < last && cumulative[h - 1] <= d && (h == last || cumulative[h] > d);
        };
        std::size_t hi = segment;
        if (!fits(hi)) {
            if (fits(hi + 1)) {
                hi = hi + 1;
            } else if (fits(hi - 1)) {
                hi = hi - 1;
            } else {
                hi = Search(d);
            }
        }
        segment = hi;
        std::size_t lo = hi - 1;
        float span = cumulative[hi] - cumulative[lo];
        float u = span > 0 ? (d - cumulative[lo]) / span : 0.0f;
        Sample s;
        s.position = glm::mix(table_[lo], table_[hi], u);
        s.forward = tangents_[hi];
        return s;
    }
    // The table entry Lookup wants, by a plain search.
    std::size_t Search(float d) const;
    // Lookup on a table of fewer than two entries.
    Sample Short() const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    int samplesPerSegment_ = 16;
    // world-space table of the arc: positions and cumulative lengths
    mutable std::vector<glm::vec3> table_;
    mutable std::vector<float> cumulative_;
    mutable std::vector<glm::vec3> tangents_;  // Sample::forward of the stretch ending at each entry
    mutable std::vector<Facing> facings_;      // by entry, forward then backward; made when first asked
    mutable glm::mat4 builtFor_{0.0f};
    mutable unsigned long long builtVersion_ = 0;  // the transform's world version last checked
    mutable bool dirty_ = true;
    mutable unsigned long long tableVersion_ = 0;
};

}  // namespace engine
