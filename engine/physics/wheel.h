// A ray-cast wheel: after every physics step it casts a ray from its object's position along
// the object's down axis, suspensionLength + radius long, and reports what the tyre touches.
// It ignores triggers and its vehicle: the nearest object up from the wheel that has a rigid
// body, with everything under it (without one, the wheel's own object and what is under it).
//
//   auto& wheel = frontLeft.addComponent<engine::Wheel>(0.35f, 0.3f);
//   if (wheel.isGrounded() && wheel.touchedObject()->compareTag("Mud")) ...
//
// Radius and suspension length are in world units.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Wheel : public Behaviour {
 public:
  explicit Wheel(float wheelRadius = 0.35f, float suspension = 0.3f);
  ~Wheel() override;

  float radius;
  float suspensionLength;
  LayerMask layerMask = kAllLayers;

  bool isGrounded() const { return grounded_; }
  Collider* touchedCollider() const { return touched_.get(); }  // nullptr when airborne
  GameObject* touchedObject() const;
  Vec3 contactPoint() const { return point_; }
  Vec3 contactNormal() const { return normal_; }
  // 0 with the suspension fully extended, 1 fully compressed (0 while airborne).
  float compression() const { return compression_; }

  // Casts the wheel's ray now; the world calls it after every step.
  void evaluate();

  void whenEnabled() override;
  void whenDisabled() override;

 private:
  friend class detail::WorldImpl;
  void clearContact();
  const GameObject& vehicle() const;

  PhysicsWorld* world_ = nullptr;
  bool grounded_ = false;
  Ref<Collider> touched_;
  Vec3 point_{0.0f};
  Vec3 normal_{0.0f};
  float compression_ = 0.0f;
};

}  // namespace engine
