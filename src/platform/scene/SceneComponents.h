#pragma once

namespace engine {

class ComponentRegistry;

// The engine's scene components by their template type names: MeshRenderer, DirectionalLight,
// Camera, ParticleSystem, TrailRenderer, Text3D, SphereCollider, BoxCollider, CapsuleCollider,
// Animator, Spline, SplineFollower.
void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace engine
