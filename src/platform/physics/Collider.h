#pragma once

#include <glm/glm.hpp>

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

    virtual Shape shape() const = 0;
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
    // Everything besides the transform that the world shape is made from; unused fields stay 0.
    struct Settings {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        float radius = 0.0f;
        float height = 0.0f;
        int direction = 0;
    };
    virtual Settings settings() const = 0;

private:
    friend class Physics;
    mutable WorldShape shape_;
    mutable Settings shapeSettings_;
    mutable unsigned long long shapeVersion_ = 0;  // the transform's world version; 0 before the first
    mutable bool shapeFinite_ = false;             // every bound is finite
    Physics* physics_ = nullptr;
    unsigned long long physicsId_ = 0;  // order of first registration: callbacks come in this order
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
    WorldShape ComputeWorldShape() const override;
    void Load(const nlohmann::json& props) override;

protected:
    Settings settings() const override;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    Shape shape() const override { return Shape::Box; }
    WorldShape ComputeWorldShape() const override;
    void Load(const nlohmann::json& props) override;

protected:
    Settings settings() const override;
};

// Along its local axis `direction` (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Shape shape() const override { return Shape::Capsule; }
    WorldShape ComputeWorldShape() const override;
    void Load(const nlohmann::json& props) override;

protected:
    Settings settings() const override;
};

// Whether two world shapes touch or overlap.
bool Overlaps(const Collider::WorldShape& x, const Collider::WorldShape& y);

}  // namespace engine
