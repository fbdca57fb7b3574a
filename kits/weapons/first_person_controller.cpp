/*
 * Holds the look angles, breath and vertical speed, and writes them to the body, the eye and the
 * mover. look changes the angles at once and everyFrame advances breath and sway, both ending in
 * applyRotations; move only stores a direction, which physicsStep turns by the yaw and walks.
 * These paths share yaw_, so each calls followOutsideTurn before using it.
 */
#include "kits/weapons/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace kit {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Two slow, unrelated frequencies, so the sway wanders instead of circling.
constexpr float kSwayYawHz = 0.21f;
constexpr float kSwayPitchHz = 0.33f;
constexpr engine::Vec3 kFallbackGravity{0.0f, -9.81f, 0.0f};

}  // namespace

void FirstPersonController::whenCreated() {
  mover_ = gameObject().requireComponent<engine::CharacterMover>();
  // Only children are searched: applyRotations overwrites the eye's local rotation with pitch and
  // sway, which on the body itself would replace the yaw.
  if (!eye) {
    for (const auto& child : gameObject().children()) {
      if (auto* camera = child->getComponentInChildren<engine::Camera>(true)) {
        eye = &camera->gameObject();
        break;
      }
    }
  }
  yaw_ = transform().eulerAngles().y;
  breath_ = breathTarget;
  applyRotations();
}

void FirstPersonController::look(engine::Vec2 direction) {
  followOutsideTurn();
  lookDirection_ = direction;
  // Keeps the angle small however long the player turns: 350 plus 20 becomes 10. fmod keeps the
  // sign, so turning left gives negative yaws.
  yaw_ = std::fmod(yaw_ + direction.x * lookSensitivity, 360.0f);
  pitch_ = std::clamp(pitch_ + direction.y * lookSensitivity, -pitchLimit, pitchLimit);
  applyRotations();
}

void FirstPersonController::move(engine::Vec3 direction) {
  direction.y = 0.0f;
  const float length = glm::length(direction);
  // (1, 0, 1) is cut to about (0.71, 0, 0.71), so a diagonal is no faster, while a half-pushed
  // stick still walks slowly.
  moveDirection_ = length > 1.0f ? direction / length : direction;
}

bool FirstPersonController::isGrounded() const { return mover_ && mover_->isGrounded(); }

void FirstPersonController::everyFrame() {
  followOutsideTurn();
  const auto dt = static_cast<float>(engine().time().deltaTime);
  const float target = std::clamp(breathTarget, 0.0f, 1.0f);
  const float change = breathRate * dt;
  // min and max stop the breath on its target instead of stepping over it; at a rate of 2, going
  // from 1 to 0 takes half a second.
  breath_ =
      breath_ < target ? std::min(target, breath_ + change) : std::max(target, breath_ - change);
  const auto t = static_cast<float>(engine().time().time);
  sway_ =
      breath_ * swayAmplitude * swayScale *
      engine::Vec2(std::sin(kTwoPi * kSwayYawHz * t), std::sin(kTwoPi * kSwayPitchHz * t + 1.0f));
  applyRotations();
}

void FirstPersonController::physicsStep() {
  const auto dt = static_cast<float>(engine().time().fixedDeltaTime);
  engine::CharacterMover& mover = mover_.require();
  followOutsideTurn();
  if (mover.isGrounded()) {
    // Without a jump, leftover upward speed is dropped on the ground.
    verticalSpeed_ = motor.jump ? jumpSpeed : std::min(verticalSpeed_, 0.0f);
  }
  // Added on the ground too, so a standing body is still moved slightly down: about -0.2 m/s for a
  // 0.02 s step.
  verticalSpeed_ += gravity().y * dt;
  const engine::Vec3 across =
      engine::angleAxis(yaw_, engine::kUp) * moveDirection_ * walkSpeed * motor.speedMultiplier;
  mover.move((across + engine::kUp * verticalSpeed_) * dt);
  // Without this the fall speed would grow while standing, and walking off a ledge would start
  // with all of it.
  if (mover.isGrounded() && verticalSpeed_ < 0.0f) verticalSpeed_ = 0.0f;
}

// The body's heading is the yaw whenever something else turned it since (a spawn point placed
// the player); otherwise the next rotation would turn it back.
void FirstPersonController::followOutsideTurn() {
  if (transform().localRotation != bodyRotation_) yaw_ = transform().eulerAngles().y;
}

// Yaw turns the body; pitch and sway turn only the eye, so the mover's capsule stays upright.
void FirstPersonController::applyRotations() {
  transform().setRotation(engine::angleAxis(yaw_, engine::kUp));
  // Read back rather than computed, because followOutsideTurn compares it exactly and under a
  // turned parent the local rotation differs from the one set.
  bodyRotation_ = transform().localRotation;
  if (!eye) return;
  eye->transform().localRotation = engine::angleAxis(sway_.x, engine::kUp) *
                                   engine::angleAxis(-(pitch_ + sway_.y), engine::kRight);
}

engine::Vec3 FirstPersonController::gravity() const {
  auto* world = engine().findService<engine::PhysicsWorld>();
  return world ? world->gravity() : kFallbackGravity;
}

}  // namespace kit
