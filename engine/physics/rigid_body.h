// A rigid body moves the first collider on its object: dynamic (simulated: gravity, forces,
// collisions) or kinematic (moved by its transform or movePosition/moveRotation; it pushes
// dynamic bodies and never sleeps). Switching kinematic off at run time lets it fall.
//
//   auto& body = crate.addComponent<engine::RigidBody>(20.0f);  // 20 kg
//   body.addImpulse({0, 0, 50});
//
// Set before the body joins the world (e.g. in a builder), velocity and angular velocity are
// kept and applied when it does. Angular velocity is in degrees per second.
#pragma once

#include "engine/core/object.h"

namespace engine {

class Collider;
namespace detail {
struct Body;
class WorldImpl;
}  // namespace detail

class RigidBody : public Behaviour {
 public:
  explicit RigidBody(float mass = 1.0f);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float kilograms);  // values below 0.001 kg are raised to it
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  Vec3 velocity() const;            // metres per second
  void setVelocity(Vec3 velocity);  // no effect on a kinematic body: its motion sets it
  Vec3 angularVelocity() const;     // degrees per second about each world axis
  void setAngularVelocity(Vec3 degreesPerSecond);

  void addForce(Vec3 force);      // newtons, acting through the next physics step
  void addImpulse(Vec3 impulse);  // newton seconds, at once

  // Move the body over the next step; a kinematic body carries what it touches along.
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);

  bool isSleeping() const;
  Collider* collider() const;  // the collider it moves, nullptr while none

  void whenEnabled() override;
  void whenDisabled() override;

 private:
  friend class detail::WorldImpl;
  friend class Vehicle;
  void refresh();

  float mass_;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  Vec3 velocity_{0.0f};         // kept while no Bullet body exists
  Vec3 angularVelocity_{0.0f};  // radians per second, as Bullet keeps it
  detail::Body* body_ = nullptr;
};

}  // namespace engine
