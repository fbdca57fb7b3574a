// A ray-cast vehicle: drives, brakes and steers the rigid body on its object through Bullet's
// ray-cast vehicle. Its wheels are the engine::Wheel components on the object's children (each
// child at its wheel's suspension mount, its down axis along the suspension); they keep
// reporting their own ground contact (isGrounded, touchedCollider, touchedObject).
//
//   auto& bike = engine.createObject("Bike");
//   bike.addComponent<engine::BoxCollider>(engine::Vec3(0.4f, 0.6f, 1.8f));
//   bike.addComponent<engine::RigidBody>(150.0f);
//   engine.createObject("fl", &bike).transform().localPosition = {0, -0.2f, 0.8f};
//   ... addComponent<engine::Wheel>(0.35f, 0.3f) on "fl" and a rear wheel ...
//   auto& drive = bike.addComponent<engine::Vehicle>();
//   drive.setEngineForce(800.0f);
//
// Wheels mounted ahead of the body's centre (local +Z) steer; `drive` picks which wheels push.
// Forces are in newtons for the whole vehicle (the engine's shared among the driven wheels, the
// brake among all) and act through every physics step until changed; steering is in
// degrees, positive turning right (+X). Speeds are along the body's forward axis, signed
// (negative when rolling backwards). The vehicle sets its wheels up on its first physics step,
// from where the object stands then (also when it was moved since its body was made);
// rebuild() sets them up again after wheels or tuning fields changed. While the body is
// kinematic or not simulated, the vehicle does nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {

class RigidBody;
class Wheel;
namespace detail {
class VehicleImpl;
}

class Vehicle : public Behaviour {
 public:
  enum class Drive { Rear, Front, All };

  Vehicle();
  ~Vehicle() override;
  Vehicle(const Vehicle&) = delete;
  Vehicle& operator=(const Vehicle&) = delete;

  // Tuning, read when the wheels are set up. Suspension figures are per kilogram of the body.
  Drive drive = Drive::Rear;
  float suspensionStiffness = 50.0f;
  float suspensionCompression = 4.4f;   // damping while the spring compresses
  float suspensionRelaxation = 2.3f;    // damping while it extends
  float maxSuspensionForce = 20000.0f;  // newtons per wheel
  float frictionSlip = 10.5f;           // tyre grip; higher slides less
  float rollInfluence = 0.1f;           // 0: side grip never rolls the body, 1: fully
  // Read every step: pulls the body's roll (about its forward axis) back to level, as a rider
  // balances a two-wheeler. Stiffness in 1/s², damping in 1/s; 0 leaves roll free. Pitch and yaw
  // are never touched, so flips and turns stay free.
  float uprightStiffness = 0.0f;
  float uprightDamping = 0.0f;

  void setEngineForce(float newtons) { engineForce_ = newtons; }  // negative drives backwards
  float engineForce() const { return engineForce_; }
  void setBrake(float newtons) { brake_ = newtons < 0.0f ? 0.0f : newtons; }
  float brake() const { return brake_; }
  void setSteering(float degrees) { steering_ = degrees; }
  float steering() const { return steering_; }

  float speed() const;     // metres per second along forward()
  float speedKmh() const;  // the same in kilometres per hour
  Vec3 forward() const;    // the body's forward axis in world space

  // The wheels as set up, in the order found (depth-first under the object).
  std::size_t wheelCount() const { return wheels_.size(); }
  Wheel* wheel(std::size_t index) const;
  bool isSteered(std::size_t index) const;
  bool isDriven(std::size_t index) const;
  // How far the tyre has turned about its axle, in degrees (for drawing it).
  float wheelSpin(std::size_t index) const;

  void rebuild() { needsSetUp_ = true; }

  void physicsStep() override;
  void whenDisabled() override;

 private:
  struct Mount {
    Ref<Wheel> wheel;
    bool steered = false;
    bool driven = false;
  };
  RigidBody* body() const;
  void syncMovedBody();
  void setUp();
  void applyControls(float dt);
  void keepUpright(float dt);

  std::unique_ptr<detail::VehicleImpl> impl_;
  std::vector<Mount> wheels_;
  bool needsSetUp_ = true;
  float engineForce_ = 0.0f;
  float brake_ = 0.0f;
  float steering_ = 0.0f;
};

}  // namespace engine
