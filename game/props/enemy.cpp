#include "game/props/enemy.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/geometry.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr float kProbeMargin = 0.1f;
constexpr float kMinDistance = 1e-4f;  // closer than this the target has no direction

// The centre of the collider's world-space bounds.
engine::Vec3 boundsCentre(const engine::Collider& collider) {
  engine::TriangleMesh surface;
  collider.appendTriangles(surface);
  if (surface.vertices.empty()) return collider.transform().position();
  engine::Vec3 low(std::numeric_limits<float>::max());
  engine::Vec3 high(std::numeric_limits<float>::lowest());
  for (const engine::Vec3& vertex : surface.vertices) {
    low = glm::min(low, vertex);
    high = glm::max(high, vertex);
  }
  return (low + high) * 0.5f;
}

// The blend between two rotations along the shorter way, normalized.
engine::Quat blendRotation(engine::Quat from, engine::Quat to, float factor) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  const float t = std::clamp(factor, 0.0f, 1.0f);
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void Enemy::beforeFirstFrame() {
  if (!animation) animation = getComponent<engine::ClipPlayer>();
  characterController = getComponent<engine::CharacterMover>();
  if (animation) animation->playQueued(IdlePose);
  if (!characterController) {
    // Wandering needs the mover: stop here once instead of failing every frame.
    setEnabled(false);
    engine::missing("component", "CharacterMover on " + gameObject().name());
  }
}

void Enemy::everyFrame() {
  const auto dt = static_cast<float>(engine().time().deltaTime);
  if (timethink <= 0.0f) {
    decide();
  } else {
    timethink -= dt;
  }
  isGrounded = GroundChecking();
  targetPosition.y = transform().position().y;
  faceTarget(dt);
  steer(dt);
  move(dt);
  if (!isGrounded) fallvelocity += GravityMult * -kFallAcceleration * dt;
}

// Targets are around the world origin, not around the creature.
void Enemy::decide() {
  engine::Random& random = engine().random();
  const float x = random.range(-PatolDistance, PatolDistance);
  const float z = random.range(-PatolDistance, PatolDistance);
  targetPosition = engine::Vec3(x, 0.0f, z);
  timethink = random.range(AiDelayMin, AiDelayMax);
  state = random.range(0, 2);
}

void Enemy::faceTarget(float dt) {
  const engine::Vec3 direction = directionToTarget();
  if (direction == engine::Vec3(0.0f)) return;
  const engine::Quat facing = engine::lookRotation(direction);
  transform().setRotation(blendRotation(transform().rotation(), facing, kTurnRate * dt));
}

void Enemy::steer(float dt) {
  if (state == Run) {
    crossFadeTo(RunPose);
    const float follow = std::clamp(Slip * dt, 0.0f, 1.0f);
    moveDirection += (directionToTarget() - moveDirection) * follow;
  } else if (state == Idle) {
    crossFadeTo(IdlePose);
    moveDirection = engine::Vec3(0.0f);
  }
}

// The fall is scaled by Speed like the running.
void Enemy::move(float dt) {
  moveDirection.y = fallvelocity;
  characterController->move(moveDirection * Speed * dt);
}

void Enemy::crossFadeTo(const std::string& clip) {
  if (animation) animation->crossFade(clip, kCrossFadeSeconds);
}

// Zero when the creature stands on its target, so nothing turns towards a NaN.
engine::Vec3 Enemy::directionToTarget() const {
  const engine::Vec3 offset = targetPosition - transform().position();
  const float distance = glm::length(offset);
  return distance < kMinDistance ? engine::Vec3(0.0f) : offset / distance;
}

bool Enemy::GroundChecking() const {
  const auto* collider = getComponent<engine::Collider>();
  if (!collider) return false;
  if (characterController && characterController->isGrounded()) return true;
  const auto* physics = engine().findService<engine::PhysicsWorld>();
  if (!physics) return false;
  // The creature's own collider does not count as ground.
  for (const engine::RayHit& hit : physics->raycastAll(boundsCentre(*collider), -engine::kUp,
                                                       DistanceToGround + kProbeMargin)) {
    if (hit.object.get() != &gameObject()) return true;
  }
  return false;
}
