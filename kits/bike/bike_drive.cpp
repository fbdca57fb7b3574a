/*
 * Turns player input into engine force, brake and steering for a two-wheeled vehicle, and builds
 * such a bike. Each frame the throttle is read first, because both the driving step and the
 * telemetry use the stored value. Flip works apart from that path, writing directly to the rigid
 * body and transform.
 */
#include "kits/bike/bike_drive.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace kit {
namespace {

// Turns `current` towards `target` by at most `step`.
float approach(float current, float target, float step) {
  if (current < target) return std::min(current + step, target);
  return std::max(current - step, target);
}

}  // namespace

float BikeDrive::speedKmh() const { return vehicle().speedKmh(); }

// The y of the up vector is the cosine of the tilt, so 0.5 means leaning more than 60 degrees from
// upright.
bool BikeDrive::isToppled() const { return transform().up().y < 0.5f; }

// Sources are summed and clamped only at the end, so opposite inputs need not cancel: axis 1 plus
// button 1 minus the brake pedal's 1 gives full throttle. The pedals work even without an input
// service.
float BikeDrive::readThrottle() const {
  float value = 0.0f;
  if (const auto* input = engine().findService<engine::Input>()) {
    value = input->getAxis(throttleAxis);
    if (input->getButton(throttleButton)) value += 1.0f;
    if (input->getButton(brakeButton)) value -= 1.0f;
  }
  if (throttlePedal_) value += 1.0f;
  if (brakePedal_) value -= 1.0f;
  return std::clamp(value, -1.0f, 1.0f);
}

float BikeDrive::readSteer() const {
  float value = 0.0f;
  if (const auto* input = engine().findService<engine::Input>()) {
    value = input->getAxis(steerAxis);
    if (input->getButton(rightButton)) value += 1.0f;
    if (input->getButton(leftButton)) value -= 1.0f;
  }
  if (rightPedal_) value += 1.0f;
  if (leftPedal_) value -= 1.0f;
  return std::clamp(value, -1.0f, 1.0f);
}

void BikeDrive::drive(float dt) {
  engine::Vehicle& bike = vehicle();
  const float kmh = bike.speedKmh();
  float force = 0.0f;
  float brake = 0.0f;
  if (throttle_ > 0.0f) {
    force = kmh < topSpeedKmh ? engineForce * throttle_ : 0.0f;
  } else if (throttle_ < 0.0f) {
    // Only forward speed above the threshold brakes. At a standstill or rolling backwards, a
    // throttle of -0.5 gives a force of -150 with the default reverseForce.
    if (kmh > reverseBelowKmh) {
      brake = brakeForce * -throttle_;
    } else {
      force = reverseForce * throttle_;
    }
  } else {
    brake = coastingBrake;
  }
  // Both values are written every frame, so a zero clears what the previous frame set.
  bike.setEngineForce(force);
  bike.setBrake(brake);

  // The share of top speed in use, from 0 to 1; the floor of 1 avoids dividing by zero. With the
  // defaults, 45 km/h gives 0.5, and the bars may then turn 25 + (6 - 25) * 0.5 = 15.5 degrees.
  const float reach = std::clamp(std::abs(kmh) / std::max(topSpeedKmh, 1.0f), 0.0f, 1.0f);
  const float maxBars = maxSteering + (steeringAtTopSpeed - maxSteering) * reach;
  // At 60 frames per second the default rate moves the bars at most 2.5 degrees a frame, so full
  // lock from centre takes ten frames at a standstill.
  bars_ = approach(bars_, readSteer() * maxBars, steeringRate * dt);
  bike.setSteering(bars_);
}

void BikeDrive::publish() {
  if (onTelemetry) onTelemetry(std::abs(vehicle().speedKmh()), throttleHeld());
}

void BikeDrive::everyFrame() {
  throttle_ = readThrottle();
  drive(static_cast<float>(engine().time().deltaTime));
  publish();
}

void BikeDrive::Flip() {
  auto& body = gameObject().requireComponent<engine::RigidBody>();
  engine::Transform& t = transform();
  if (isToppled()) {
    engine::Vec3 heading = t.forward();
    heading.y = 0.0f;
    // Standing on its tail the bike's back faces ahead; on its nose its belly does.
    if (glm::length(heading) < 1e-3f) heading = t.forward().y > 0.0f ? -t.up() : t.up();
    // The substituted axis may have a vertical part too, so it is levelled again before use.
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-3f) heading = engine::kForward;
    t.setRotation(engine::lookRotation(glm::normalize(heading)));
    t.setPosition(t.position() + engine::Vec3(0.0f, rightingLift, 0.0f));
    // Speed and spin are cleared, or the righted bike would carry on with the tumble.
    body.setVelocity(engine::Vec3(0.0f));
    body.setAngularVelocity(engine::Vec3(0.0f));
    return;
  }
  engine::Vec3 velocity = body.velocity();
  // Falling speed is dropped before the hop is added, so the hop keeps its full strength: -4
  // becomes 6, while a rise of 2 becomes 8.
  velocity.y = std::max(velocity.y, 0.0f) + flipHopSpeed;
  body.setVelocity(velocity);
  // Nose up and over: a turn about the bike's left axis.
  const float turnRate = 360.0f / std::max(flipSeconds, 0.05f);
  // By default the turn rate is 360 / 0.9 = 400 degrees per second; the floor of 0.05 seconds caps
  // it at 7200.
  body.setAngularVelocity(-t.right() * turnRate);
}

const engine::OperationTable& BikeDrive::operations() const {
  static const auto table = engine::Ops<BikeDrive>()
                                .add("PressThrottle", &BikeDrive::PressThrottle)
                                .add("ReleaseThrottle", &BikeDrive::ReleaseThrottle)
                                .add("PressBrake", &BikeDrive::PressBrake)
                                .add("ReleaseBrake", &BikeDrive::ReleaseBrake)
                                .add("PressLeft", &BikeDrive::PressLeft)
                                .add("ReleaseLeft", &BikeDrive::ReleaseLeft)
                                .add("PressRight", &BikeDrive::PressRight)
                                .add("ReleaseRight", &BikeDrive::ReleaseRight)
                                .add("Flip", &BikeDrive::Flip)
                                .table();
  return table;
}

BikeParts buildBike(engine::Engine& engine, const BikeOptions& options,
                    engine::GameObject* parent) {
  BikeParts parts;
  engine::GameObject& body = engine.createObject(options.name, parent);
  body.transform().setPosition(options.position);
  body.addComponent<engine::BoxCollider>(options.bodySize);
  body.addComponent<engine::RigidBody>(options.mass);
  auto wheel = [&](const char* name, float z) {
    engine::GameObject& mount = engine.createObject(name, &body);
    mount.transform().localPosition = engine::Vec3(0.0f, -options.wheelDrop, z);
    return &mount.addComponent<engine::Wheel>(options.wheelRadius, options.suspension);
  };
  // The axles sit half a wheelbase either side of the body's centre, at 0.7 and -0.7 by default.
  parts.front = wheel("fl", options.wheelBase * 0.5f);
  parts.rear = wheel("rl", -options.wheelBase * 0.5f);
  parts.vehicle = &body.addComponent<engine::Vehicle>();
  parts.vehicle->drive = engine::Vehicle::Drive::Rear;
  // A two-wheeler: the assist balances it, and side grip must not roll it over.
  parts.vehicle->uprightStiffness = 300.0f;
  parts.vehicle->uprightDamping = 30.0f;
  parts.vehicle->rollInfluence = 0.0f;
  // BikeDrive looks up the Vehicle on its own object, so both must be on the body.
  parts.drive = &body.addComponent<BikeDrive>();
  parts.body = &body;
  return parts;
}

}  // namespace kit
