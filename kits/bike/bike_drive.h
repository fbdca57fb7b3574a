// The bike drive: turns the player's throttle, brake and bars into an engine::Vehicle's forces,
// publishes the bike's speed and throttle state every frame, and rights or flips the bike.
//
//   kit::BikeParts bike = kit::buildBike(engine);         // body, "fl"/"rl" wheels, vehicle, drive
//   bike.drive->onTelemetry = [](float kmh, bool accel) {
//     Constants::bikespeed = kmh;
//     Constants::accel = accel;
//   };
//
// Controls, read every frame: the named input axes (`throttleAxis` + forward / - brake, the
// desktop's W/S and arrow keys; `steerAxis` + right), the named input buttons of the on-screen
// pedals and bars (map them with engine::TouchControls), and the operations below for UI
// buttons that report press and release. Any source held counts. Braking while stopped (below
// `reverseBelowKmh`) drives backwards. With nothing held the bike rolls on against
// `coastingBrake`.
//
// Operations: "PressThrottle", "ReleaseThrottle", "PressBrake", "ReleaseBrake", "PressLeft",
// "ReleaseLeft", "PressRight", "ReleaseRight", "Flip".
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace engine {
class Engine;
}  // namespace engine

namespace kit {

class BikeDrive : public engine::Behaviour {
 public:
  std::string throttleAxis = "Vertical";
  std::string steerAxis = "Horizontal";
  std::string throttleButton = "Accelerate";
  std::string brakeButton = "Brake";
  std::string leftButton = "SteerLeft";
  std::string rightButton = "SteerRight";

  float engineForce = 900.0f;    // newtons at full throttle
  float reverseForce = 300.0f;   // newtons when braking from a stop
  float brakeForce = 700.0f;     // newtons at full brake: more stands the bike on its nose
  float coastingBrake = 150.0f;  // newtons while nothing is held
  float topSpeedKmh = 90.0f;     // the engine stops pushing above it
  float reverseBelowKmh = 1.0f;
  float maxSteering = 25.0f;        // degrees at a standstill
  float steeringAtTopSpeed = 6.0f;  // degrees at topSpeedKmh: bars turn less the faster it goes
  float steeringRate = 150.0f;      // degrees per second the bars turn towards the input
  // Flip: a hop of flipHopSpeed (m/s up) and one turn nose over tail in flipSeconds.
  float flipHopSpeed = 6.0f;
  float flipSeconds = 0.9f;
  float rightingLift = 0.6f;  // metres the bike is lifted when set back on its wheels

  // Called every frame with |speed| in km/h and whether the throttle is held.
  std::function<void(float speedKmh, bool throttleHeld)> onTelemetry;

  float throttle() const { return throttle_; }  // -1..1 as last read: + gas, - brake
  float bars() const { return bars_; }          // steering in degrees as last set
  bool throttleHeld() const { return throttle_ > 0.0f; }
  float speedKmh() const;  // signed along the bike's forward axis
  // The bike lies on its side or back: Flip sets it back on its wheels.
  bool isToppled() const;

  void PressThrottle() { throttlePedal_ = true; }
  void ReleaseThrottle() { throttlePedal_ = false; }
  void PressBrake() { brakePedal_ = true; }
  void ReleaseBrake() { brakePedal_ = false; }
  void PressLeft() { leftPedal_ = true; }
  void ReleaseLeft() { leftPedal_ = false; }
  void PressRight() { rightPedal_ = true; }
  void ReleaseRight() { rightPedal_ = false; }
  // Toppled: back on its wheels, upright, at its heading, at rest. Otherwise: a back flip.
  void Flip();

  void everyFrame() override;
  const engine::OperationTable& operations() const override;

 private:
  engine::Vehicle& vehicle() const { return gameObject().requireComponent<engine::Vehicle>(); }
  float readThrottle() const;
  float readSteer() const;
  void drive(float dt);
  void publish();

  bool throttlePedal_ = false;
  bool brakePedal_ = false;
  bool leftPedal_ = false;
  bool rightPedal_ = false;
  float throttle_ = 0.0f;
  float bars_ = 0.0f;
};

struct BikeOptions {
  std::string name = "Bike";
  engine::Vec3 position{0.0f, 1.0f, 0.0f};
  float mass = 150.0f;                      // kilograms, with the rider
  engine::Vec3 bodySize{0.5f, 0.8f, 1.9f};  // collider box
  float wheelBase = 1.4f;                   // metres between the axles
  float wheelRadius = 0.33f;
  float suspension = 0.3f;
  float wheelDrop = 0.25f;  // axle mounts below the body's centre
};

struct BikeParts {
  engine::GameObject* body = nullptr;  // collider, rigid body, vehicle, drive
  engine::Wheel* front = nullptr;      // child "fl"
  engine::Wheel* rear = nullptr;       // child "rl"
  engine::Vehicle* vehicle = nullptr;
  BikeDrive* drive = nullptr;
};

// A two-wheeled bike ready to ride: a box body, a front wheel "fl" and a rear wheel "rl" (rear
// drive, front steers), the vehicle's upright assist on, and a BikeDrive.
BikeParts buildBike(engine::Engine& engine, const BikeOptions& options = {},
                    engine::GameObject* parent = nullptr);

}  // namespace kit
