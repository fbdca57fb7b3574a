/*
 * Joins the physics world while enabled and turns one ray hit per evaluate() into cached contact
 * state, which the getters read without a new cast. A miss, a missing world or disabling resets
 * that state as a whole, so no field keeps an old contact.
 */
#include "engine/physics/wheel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/rigid_body.h"

namespace engine {

Wheel::Wheel(float wheelRadius, float suspension)
    : radius(wheelRadius), suspensionLength(suspension) {}

Wheel::~Wheel() {
  if (world_) world_->impl().remove(*this);
}

GameObject* Wheel::touchedObject() const {
  Collider* collider = touched_.get();
  return collider ? &collider->gameObject() : nullptr;
}

void Wheel::whenEnabled() {
  if (PhysicsWorld* world = engine().findService<PhysicsWorld>()) world->impl().add(*this);
}

void Wheel::whenDisabled() {
  if (world_) world_->impl().remove(*this);
  clearContact();
}

void Wheel::clearContact() {
  grounded_ = false;
  touched_.reset();
  point_ = Vec3(0.0f);
  normal_ = Vec3(0.0f);
  compression_ = 0.0f;
}

// The object whose colliders make up the wheel's vehicle.
const GameObject& Wheel::vehicle() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (o->getComponent<RigidBody>()) return *o;
  }
  return gameObject();
}

void Wheel::evaluate() {
  // Negative settings count as zero; the defaults reach 0.3 + 0.35 = 0.65. The negated test below
  // also rejects NaN.
  const float reach = std::max(suspensionLength, 0.0f) + std::max(radius, 0.0f);
  if (!world_ || !(reach > 0.0f)) return clearContact();
  const Transform& t = transform();
  const Vec3 from = t.position();
  const Vec3 to = from - t.up() * reach;
  const auto hit =
      world_->impl().closestHit(from, to, detail::QueryRules{layerMask, false, &vehicle()});
  if (!hit) return clearContact();
  grounded_ = true;
  touched_ = hit->collider;
  point_ = hit->point;
  normal_ = hit->normal;
  // With the defaults, a hit at 0.5 gives 1 - (0.5 - 0.35) / 0.3 = 0.5. Hits nearer than the
  // radius clamp to 1.
  compression_ = suspensionLength > 0.0f
                     ? std::clamp(1.0f - (hit->distance - radius) / suspensionLength, 0.0f, 1.0f)
                     : 1.0f;
}

}  // namespace engine
