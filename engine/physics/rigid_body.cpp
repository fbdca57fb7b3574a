/*
 * Holds a body's mass, mode and velocities, and passes calls on to its Bullet object while body_
 * points to one. Without one, velocities are kept in the fields and forces are dropped. Changing
 * mass, kinematic mode or gravity with a body present goes through refresh(), which has the world
 * rebuild it; velocity, force and impulse calls act on the Bullet object directly, and only while
 * it is dynamic.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/bullet_bridge.h"

namespace engine {
namespace {

constexpr float kMinMass = 0.001f;  // kilograms: Bullet reads mass 0 as static

float usableMass(float kilograms) {
  return kilograms >= kMinMass ? kilograms : kMinMass;
}  // NaN too

}  // namespace

RigidBody::RigidBody(float mass) : mass_(usableMass(mass)) {}

RigidBody::~RigidBody() {
  // The Body record may outlive this component, so its link back is cleared rather than left
  // dangling.
  if (body_) body_->rigidBody = nullptr;
}

void RigidBody::whenEnabled() { refresh(); }

void RigidBody::whenDisabled() { refresh(); }

// Tells the world that owns this object's colliders to rebind and rebuild them.
void RigidBody::refresh() {
  // Searches the colliders instead of using body_, which can still be null when the component is
  // enabled. The first one in a world is enough, since the refresh covers the whole object.
  for (Collider* collider : gameObject().getComponents<Collider>()) {
    if (collider->world_ && collider->body_) {
      collider->world_->impl().refreshObject(gameObject());
      return;
    }
  }
}

void RigidBody::setMass(float kilograms) {
  mass_ = usableMass(kilograms);
  if (body_) refresh();
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (body_) refresh();
}

void RigidBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (body_) refresh();
}

Vec3 RigidBody::velocity() const {
  if (!body_) return velocity_;
  return detail::toVec3(body_->object->getLinearVelocity());
}

void RigidBody::setVelocity(Vec3 velocity) {
  velocity_ = velocity;
  if (!body_ || body_->motion != detail::Motion::Dynamic) return;
  body_->object->setLinearVelocity(detail::toBt(velocity));
  body_->object->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  const Vec3 radians =
      body_ ? detail::toVec3(body_->object->getAngularVelocity()) : angularVelocity_;
  return glm::degrees(radians);
}

void RigidBody::setAngularVelocity(Vec3 degreesPerSecond) {
  angularVelocity_ = glm::radians(degreesPerSecond);
  if (!body_ || body_->motion != detail::Motion::Dynamic) return;
  body_->object->setAngularVelocity(detail::toBt(angularVelocity_));
  body_->object->activate(true);
}

void RigidBody::addForce(Vec3 force) {
  if (!body_ || body_->motion != detail::Motion::Dynamic) return;
  body_->object->applyCentralForce(detail::toBt(force));
  // Bullet does not integrate a sleeping body, so it is woken for the force to take effect.
  body_->object->activate(true);
}

void RigidBody::addImpulse(Vec3 impulse) {
  if (!body_) {
    // With a mass of 20, an impulse of 50 along z adds 2.5 m/s; a kinematic body ignores it.
    if (!isKinematic_) velocity_ += impulse / mass_;
    return;
  }
  if (body_->motion != detail::Motion::Dynamic) return;
  body_->object->applyCentralImpulse(detail::toBt(impulse));
  body_->object->activate(true);
}

// Both go through the transform: the next step moves a kinematic body there (with the velocity
// that takes) and teleports a dynamic one.
void RigidBody::movePosition(Vec3 position) { transform().setPosition(position); }

void RigidBody::moveRotation(Quat rotation) { transform().setRotation(rotation); }

bool RigidBody::isSleeping() const {
  return body_ && body_->motion == detail::Motion::Dynamic && !body_->object->isActive();
}

Collider* RigidBody::collider() const { return body_ ? body_->collider : nullptr; }

}  // namespace engine
