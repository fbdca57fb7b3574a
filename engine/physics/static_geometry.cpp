/*
 * Walks the engine's objects and appends the triangles of the fitting colliders to one mesh,
 * testing the layer first, then whether a dynamic body moves the object, then each collider.
 */
#include "engine/physics/static_geometry.h"

#include "engine/core/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// A dynamic rigid body on the object or above it carries its colliders about.
bool movedByDynamicBody(const GameObject& object) {
  // Starts at the object itself. A kinematic or disabled body does not end the climb, so a dynamic
  // one higher up still counts.
  for (const GameObject* o = &object; o; o = o->parent()) {
    const RigidBody* body = o->getComponent<RigidBody>();
    if (body && body->isActiveAndEnabled() && !body->isKinematic()) return true;
  }
  return false;
}

bool isStaticGeometry(const Collider& collider) {
  return collider.isActiveAndEnabled() && !collider.isTrigger() &&
         !dynamic_cast<const CharacterMover*>(&collider);
}

}  // namespace

TriangleMesh collectStaticGeometry(const Engine& engine, std::uint32_t layerMask) {
  TriangleMesh out;
  engine.forEachObject([&](GameObject& object) {
    if (!inLayerMask(layerMask, object.layer())) return;
    const std::vector<Collider*> colliders = object.getComponents<Collider>();
    // Tested once per object, as the answer holds for each of its colliders.
    if (colliders.empty() || movedByDynamicBody(object)) return;
    for (const Collider* collider : colliders) {
      if (isStaticGeometry(*collider)) collider->appendTriangles(out);
    }
  });
  return out;
}

}  // namespace engine
