/*
 * Registers the engine's scene component classes with a ComponentRegistry, so that data can name
 * them as text. When Templates::BuildObject meets a component entry, it asks the registry for the
 * entry's "type"; if nothing comes back, it logs the unknown type and builds the object without
 * that component.
 */
#include "platform/scene/SceneComponents.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/MeshRenderer.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/render3d/SpriteRenderer.h"
#include "platform/render3d/Text3D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace engine {

void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>();
    registry.Register<DirectionalLight>();
    registry.Register<Camera>();
    registry.Register<ParticleSystem>();
    registry.Register<TrailRenderer>();
    registry.Register<Text3D>();
    registry.Register<SpriteRenderer>();
    registry.Register<SphereCollider>();
    registry.Register<BoxCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<Animator>();
    registry.Register<Spline>();
    registry.Register<SplineFollower>();
}

}  // namespace engine
