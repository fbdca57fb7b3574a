#include "kits/bike/follow_camera.h"

#include <cmath>

#include "engine/core/engine.h"

namespace kit {

engine::Vec3 FollowCamera::placeBehind() const {
  const engine::Vec3 at = target.require().transform().position();
  return at - heading_ * distance + engine::Vec3(0.0f, height, 0.0f);
}

engine::Vec3 FollowCamera::lookPoint() const {
  return target.require().transform().position() + engine::Vec3(0.0f, lookHeight, 0.0f);
}

// Looks at the bike's level heading, so a flip or a wheelie does not swing the camera round.
void FollowCamera::follow(float dt) {
  engine::Vec3 ahead = target.require().transform().forward();
  ahead.y = 0.0f;
  if (glm::length(ahead) > 0.2f) heading_ = glm::normalize(ahead);
  const float blend = 1.0f - std::exp(-followRate * dt);
  engine::Transform& t = transform();
  t.setPosition(t.position() + (placeBehind() - t.position()) * blend);
}

void FollowCamera::lookAtTarget() {
  const engine::Vec3 towards = lookPoint() - transform().position();
  if (glm::length(towards) > 1e-4f) transform().setRotation(engine::lookRotation(towards));
}

void FollowCamera::takeBaseline() {
  hasBaseline_ = static_cast<bool>(crashed);
  wasCrashed_ = hasBaseline_ && crashed();
}

// A hook given after the first frame (the bike is put down later) starts from its value then.
void FollowCamera::watchForCrash() {
  if (!hasBaseline_) {
    takeBaseline();
    return;
  }
  const bool isCrashed = crashed && crashed();
  if (isCrashed && !wasCrashed_ && following_) {
    following_ = false;
    rest_ = transform().position();
    shakeLeft_ = shakeSeconds;
    shakeClock_ = 0.0f;
  }
  wasCrashed_ = isCrashed;
}

// A fading wobble about the resting place; a fixed pattern, so every run shakes alike.
void FollowCamera::shake(float dt) {
  if (shakeLeft_ <= 0.0f) return;
  shakeLeft_ = std::max(shakeLeft_ - dt, 0.0f);
  shakeClock_ += dt;
  const float fade = shakeSeconds > 0.0f ? shakeLeft_ / shakeSeconds : 0.0f;
  const float a = shakeAmplitude * fade;
  const engine::Vec3 wobble(std::sin(shakeClock_ * 53.0f), std::sin(shakeClock_ * 41.0f + 1.0f),
                            std::sin(shakeClock_ * 37.0f + 2.0f));
  transform().setPosition(rest_ + wobble * a);
}

void FollowCamera::SnapToTarget() {
  if (!target) return;
  snappedTo_ = target;
  following_ = true;
  shakeLeft_ = 0.0f;
  takeBaseline();
  follow(0.0f);
  transform().setPosition(placeBehind());
  lookAtTarget();
}

void FollowCamera::Resume() {
  if (following_) return;
  following_ = true;
  shakeLeft_ = 0.0f;
  transform().setPosition(rest_);
}

void FollowCamera::beforeFirstFrame() {
  takeBaseline();
  SnapToTarget();
}

void FollowCamera::everyFrame() {
  if (!target) return;
  if (target != snappedTo_) SnapToTarget();  // a new bike: start right behind it
  const float dt = static_cast<float>(engine().time().deltaTime);
  watchForCrash();
  if (following_) {
    follow(dt);
  } else {
    shake(dt);
  }
  lookAtTarget();
}

const engine::OperationTable& FollowCamera::operations() const {
  static const auto table = engine::Ops<FollowCamera>()
                                .add("SnapToTarget", &FollowCamera::SnapToTarget)
                                .add("Resume", &FollowCamera::Resume)
                                .table();
  return table;
}

}  // namespace kit
