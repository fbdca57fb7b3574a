#include "app/bot_skills.h"

#include <algorithm>

#include "app/aiming.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "kits/ads/ads.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"

namespace app {
namespace {

constexpr int kAimedFramesBeforeFiring = 2;
constexpr int kLeadRounds = 4;
// Each frame's measured step moves the smoothed velocity this share of the way: enough to follow
// a charge as it speeds up, little enough that a flier's curve does not throw the lead about.
constexpr float kVelocitySmoothing = 0.5f;
constexpr long kFramesBetweenWalkChecks = 60;
constexpr float kLeastProgress = 0.5f;  // metres per check; less is a walk into something
constexpr long kSidestepFrames = 45;
const engine::Vec3 kForwardWalk{0.0f, 0.0f, 1.0f};

}  // namespace

bool pressButton(engine::Engine& engine, const char* handler) {
  auto& ui = engine.service<engine::UiEvents>();
  engine::Button* button = ui.findButton(handler);
  return button && ui.press(*button);
}

bool skipShowingAd(engine::Engine& engine) {
  if (!kit::topShowingAd(engine)) return false;
  kit::endTopShowingAd(engine, kit::AdEnding::Skip);
  return true;
}

engine::Vec3 aimPointFor(engine::Vec3 eye, engine::Vec3 target, engine::Vec3 velocity,
                         const ShotConditions& shot) {
  const float speed = shot.muzzleSpeed > 0.0f ? shot.muzzleSpeed : 800.0f;
  float flight = glm::distance(eye, target) / speed;
  engine::Vec3 aim = target;
  for (int round = 0; round < kLeadRounds; ++round) {
    const engine::Vec3 meet = target + velocity * flight;
    const engine::Vec3 path = meet - eye;
    const float distance = glm::length(path);
    if (distance < 1e-3f) return meet;
    const engine::Vec3 along = path / distance;
    const engine::Vec3 across = shot.wind - glm::dot(shot.wind, along) * along;
    aim = meet - 0.5f * shot.gravity * flight * flight - shot.windFactor * across * flight;
    flight = distance / speed;
  }
  return aim;
}

void Marksman::holdFire(bool held) {
  if (held == firing_) return;
  firing_ = held;
  engine_.service<engine::Input>().setButton("Fire", held);
}

// The reload key is a press: down for one turn, up the next.
void Marksman::pressReload(bool wanted) {
  const bool down = wanted && !reloadHeld_;
  if (down == reloadHeld_) return;
  reloadHeld_ = down;
  engine_.service<engine::Input>().setKey("R", down);
}

void Marksman::standDown() {
  aimedFrames_ = 0;
  holdFire(false);
  pressReload(false);
}

ShotConditions Marksman::conditions() const {
  ShotConditions shot;
  if (const auto* physics = engine_.findService<engine::PhysicsWorld>()) {
    shot.gravity = physics->gravity();
  }
  const auto* handler = engine_.findObjectOfType<kit::WeaponHandler>();
  if (!handler) return shot;
  if (const kit::WeaponData* weapon = handler->currentWeapon()) {
    if (weapon->muzzleSpeed > 0.0f) shot.muzzleSpeed = weapon->muzzleSpeed;
    shot.windFactor = weapon->windFactor;
  }
  if (handler->wind) shot.wind = handler->wind();
  return shot;
}

// The target's velocity from its centre's movement since the last frame it was tracked; a new
// target starts still.
engine::Vec3 Marksman::velocityOf(engine::GameObject& target, engine::Vec3 centre) {
  const double now = engine_.time().time;
  if (tracked_.get() != &target) {
    tracked_ = target;
    trackedVelocity_ = engine::Vec3(0.0f);
    aimedFrames_ = 0;
  } else if (now > trackedTime_) {
    const engine::Vec3 step = (centre - trackedAt_) / static_cast<float>(now - trackedTime_);
    trackedVelocity_ += (step - trackedVelocity_) * kVelocitySmoothing;
  }
  trackedAt_ = centre;
  trackedTime_ = now;
  return trackedVelocity_;
}

// Aims at the first of `targets` in clear sight and fires once the aim has settled; false when
// none is in sight.
bool Marksman::shoot(const std::vector<engine::GameObject*>& targets, engine::Vec3 eye) {
  for (engine::GameObject* target : targets) {
    if (!inSight(engine_, eye, *target)) continue;
    const engine::Vec3 centre = centreOf(*target);
    const engine::Vec3 velocity = velocityOf(*target, centre);
    aimAt(engine_, aimPointFor(eye, centre, velocity, conditions()));
    pressReload(false);
    holdFire(++aimedFrames_ > kAimedFramesBeforeFiring);
    return true;
  }
  return false;
}

// Turns towards a target out of sight and walks to it; a walk that stops making headway goes
// round whatever blocks it with a sidestep, to one side and then the other.
void Marksman::approach(engine::GameObject& target, engine::Vec3 feet) {
  auto* fps = engine_.findObjectOfType<kit::FirstPersonController>();
  aimAt(engine_, centreOf(target));
  if (sidestepFrames_ > 0) {
    --sidestepFrames_;
    fps->move(engine::Vec3(sidestepSide_, 0.0f, 0.5f));
    return;
  }
  if (++walkFrames_ % kFramesBetweenWalkChecks == 0) {
    const bool stuck = glm::distance(feet, walkCheckAt_) < kLeastProgress;
    walkCheckAt_ = feet;
    if (stuck) {
      sidestepFrames_ = kSidestepFrames;
      sidestepSide_ = -sidestepSide_;
    }
  }
  fps->move(kForwardWalk);
}

void Marksman::hunt(std::vector<engine::GameObject*> targets,
                    std::vector<engine::GameObject*> urgent) {
  auto* fps = engine_.findObjectOfType<kit::FirstPersonController>();
  if (!fps) return;
  fps->breathTarget = 0.0f;  // hold the breath: a steady aim
  const engine::Camera* camera = fps->gameObject().getComponentInChildren<engine::Camera>();
  const engine::Vec3 eye = camera ? camera->transform().position() : fps->transform().position();
  const auto nearestFirst = [&eye](engine::GameObject* a, engine::GameObject* b) {
    return glm::distance(eye, a->transform().position()) <
           glm::distance(eye, b->transform().position());
  };
  std::sort(urgent.begin(), urgent.end(), nearestFirst);
  std::sort(targets.begin(), targets.end(), nearestFirst);
  if (targets.empty() && urgent.empty()) {
    standDown();
    fps->move(engine::Vec3(0.0f));
    return;
  }
  if (shoot(urgent, eye) || shoot(targets, eye)) {
    fps->move(engine::Vec3(0.0f));
    walkFrames_ = 0;
    sidestepFrames_ = 0;
    return;
  }
  aimedFrames_ = 0;
  holdFire(false);
  // Nothing in sight: the time to fill the magazine, not in the middle of a shot.
  const auto* handler = engine_.findObjectOfType<kit::WeaponHandler>();
  const kit::WeaponData* weapon = handler ? handler->currentWeapon() : nullptr;
  pressReload(weapon && !handler->reloading() && handler->ammo() < weapon->magazineSize);
  approach(urgent.empty() ? *targets.front() : *urgent.front(), fps->transform().position());
}

}  // namespace app
