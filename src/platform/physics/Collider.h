#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <cstring>

#include "platform/scene/Component.h"

namespace engine {

class Physics;

// A trigger volume on its object. Counts while its object is active and it is enabled; the
// physics step reports enter and exit to the components of both objects.
class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule };

    // The volume in world space: a core (a point, a segment or an oriented box) grown by a radius.
    struct WorldShape {
        Shape shape = Shape::Sphere;
        glm::vec3 a{0.0f};     // point, or segment start, or box centre
        glm::vec3 b{0.0f};     // segment end
        glm::mat3 axes{1.0f};  // box axes (unit columns)
        glm::vec3 halfExtents{0.0f};
        float radius = 0.0f;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    };

    bool isTrigger = true;
    glm::vec3 center{0.0f};

    Shape shape() const { return kind_; }
    virtual WorldShape ComputeWorldShape() const = 0;
    // ComputeWorldShape, kept until the transform's world values or the shape's settings change
    // (a collider that does not move costs nothing).
    const WorldShape& worldShape() const;

    void Load(const nlohmann::json& props) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider() override;

protected:
    explicit Collider(Shape kind) : kind_(kind) {}

private:
    friend class Physics;
    // Everything besides the transform that the world shape is made from; unused fields stay 0.
    struct Settings {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        float radius = 0.0f;
        float height = 0.0f;
        int direction = 0;
    };
    Settings settings() const;
    // Whether the kept shape is the one the transform at `version` and these settings make.
    bool ShapeCurrent(unsigned long long version, const Settings& now) const {
        // byte for byte, so a changed sign of zero or a NaN is a change too
        return version == shapeVersion_ && std::memcmp(&now, &shapeSettings_, sizeof now) == 0;
    }
    // The same for the transform at `version` and the current settings.
    bool ShapeCurrent(unsigned long long version) const;
    // Makes the kept shape the one the transform at `version` and the current settings make.
    void Refresh(unsigned long long version) const;

    const Shape kind_;
    mutable WorldShape shape_;
    mutable Settings shapeSettings_;
    mutable unsigned long long shapeVersion_ = 0;  // the transform's world version; 0 before the first
    mutable bool shapeFinite_ = false;             // every bound is finite
    Physics* physics_ = nullptr;
    unsigned long long physicsId_ = 0;  // order of first registration: callbacks come in this order
    unsigned long long listedAt_ = 0;   // order of the latest registration: the order of colliders()
    // How many objects are above this one, kept while the scene's structure revision is the same.
    mutable std::uint64_t depthRevision_ = ~std::uint64_t{0};
    mutable int depth_ = 0;
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
    WorldShape ComputeWorldShape() const override;
    void Load(const nlohmann::json& props) override;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    glm::vec3 size{1.0f};
    WorldShape ComputeWorldShape() const override;
    void Load(const nlohmann::json& props) override;
};

// Along its local axis `direction` (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    WorldShape ComputeWorldShape() const override;
    void Load(const nlohmann::json& props) override;
};

inline Collider::Settings Collider::settings() const {
    static_assert(sizeof(Settings) == 9 * sizeof(float), "compared byte for byte: no padding");
    Settings s;
    s.center = center;
    switch (kind_) {
        case Shape::Sphere:
            s.radius = static_cast<const SphereCollider&>(*this).radius;
            break;
        case Shape::Box:
            s.size = static_cast<const BoxCollider&>(*this).size;
            break;
        case Shape::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(*this);
            s.radius = c.radius;
            s.height = c.height;
            s.direction = c.direction;
            break;
        }
    }
    return s;
}

inline bool Collider::ShapeCurrent(unsigned long long version) const {
    if (version != shapeVersion_) return false;
    if (kind_ != Shape::Sphere) return ShapeCurrent(version, settings());
    // a sphere's settings but its centre and radius are zeros
    const float& radius = static_cast<const SphereCollider&>(*this).radius;
    return std::memcmp(&center, &shapeSettings_.center, sizeof center) == 0 &&
           std::memcmp(&radius, &shapeSettings_.radius, sizeof radius) == 0;
}

// Whether two world shapes touch or overlap.
bool Overlaps(const Collider::WorldShape& x, const Collider::WorldShape& y);

}  // namespace engine
