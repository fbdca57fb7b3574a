/*
 * Works out where the weapon camera is and turns the player to face a point, or tests whether that
 * point can be seen. aimAt and weaponEye share one camera lookup, and inSight measures to the same
 * centre that centreOf gives callers to aim at. No state is kept between calls.
 */
#include "app/aiming.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/state/scene_names.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"

namespace app {
namespace {

// Brings an angle into -180 up to but not including 180, so a turn takes the short way round: 350
// becomes 530, then 170, then -10. fmod keeps the sign of its input, hence the extra 360 for
// negatives.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped - 180.0f;
}

engine::Camera* weaponCamera(engine::Engine& engine, kit::FirstPersonController& fps) {
  if (auto* handler = engine.findObjectOfType<kit::WeaponHandler>()) {
    if (engine::Camera* camera = handler->weaponCamera.get()) return camera;
  }
  return fps.gameObject().getComponentInChildren<engine::Camera>();
}

}  // namespace

engine::Vec3 centreOf(engine::GameObject& target) {
  engine::TriangleMesh surface;
  for (engine::Collider* collider : target.getComponentsInChildren<engine::Collider>()) {
    collider->appendTriangles(surface);
  }
  // Also covers colliders that add no vertices, and keeps front() off an empty list.
  if (surface.vertices.empty()) return target.transform().position();
  engine::Vec3 low = surface.vertices.front();
  engine::Vec3 high = low;
  for (const engine::Vec3& v : surface.vertices) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  return (low + high) * 0.5f;
}

std::optional<engine::Vec3> weaponEye(engine::Engine& engine) {
  auto* fps = engine.findObjectOfType<kit::FirstPersonController>();
  if (!fps) return std::nullopt;
  const engine::Camera* camera = weaponCamera(engine, *fps);
  return camera ? camera->transform().position() : fps->transform().position();
}

// The player's own colliders (its body around the eye) do not block the view.
bool inSight(engine::Engine& engine, engine::Vec3 eye, engine::GameObject& target) {
  auto* physics = engine.findService<engine::PhysicsWorld>();
  if (!physics) return true;
  const engine::Vec3 to = centreOf(target) - eye;
  const float distance = glm::length(to);
  // Avoids dividing by a near-zero length when the eye is at the centre.
  if (distance < 1e-3f) return true;
  const engine::GameObject* player = engine.findWithTag(game::names::tags::kPlayer);
  // The first hit not skipped below decides, so this relies on hits arriving nearest first.
  for (const engine::RayHit& hit : physics->raycastAll(eye, to / distance, distance + 1.0f)) {
    const engine::GameObject* object = hit.object.get();
    if (!object) continue;
    if (player && (object == player || object->isChildOf(*player))) continue;
    return object == &target || object->isChildOf(target);
  }
  return true;
}

std::optional<float> aimAt(engine::Engine& engine, engine::Vec3 target) {
  auto* fps = engine.findObjectOfType<kit::FirstPersonController>();
  if (!fps) return std::nullopt;
  engine::Camera* camera = weaponCamera(engine, *fps);
  if (!camera) return std::nullopt;
  const engine::Vec3 from = camera->transform().position();
  const engine::Vec3 toTarget = target - from;
  const float distance = glm::length(toTarget);
  if (distance < 1e-4f) return distance;
  // The camera's forward is +Z turned by yaw about +Y and pitch (up is +) about its right.
  const float wantedYaw = glm::degrees(std::atan2(toTarget.x, toTarget.z));
  // Rounding can push the ratio just past 1, where asin would give NaN.
  const float wantedPitch = glm::degrees(std::asin(glm::clamp(toTarget.y / distance, -1.0f, 1.0f)));
  const engine::Vec3 forward = camera->transform().forward();
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  const float pitch = glm::degrees(std::asin(glm::clamp(forward.y, -1.0f, 1.0f)));
  const float sensitivity = fps->lookSensitivity != 0.0f ? fps->lookSensitivity : 1.0f;
  // Only yaw wraps. From 170 to -170 the raw difference is -340, wrapped to 20; at sensitivity 2
  // the look input is 10.
  fps->look({wrapDegrees(wantedYaw - yaw) / sensitivity, (wantedPitch - pitch) / sensitivity});
  return distance;
}

}  // namespace app
