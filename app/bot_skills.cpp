#include "app/bot_skills.h"

#include <algorithm>

#include "app/aiming.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "kits/ads/ads.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"

namespace app {
namespace {

constexpr int kAimedFramesBeforeFiring = 2;
constexpr float kFallbackMuzzleSpeed = 800.0f;  // without a weapon to ask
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

void Marksman::holdFire(bool held) {
  if (held == firing_) return;
  firing_ = held;
  engine_.service<engine::Input>().setButton("Fire", held);
}

void Marksman::standDown() {
  aimedFrames_ = 0;
  holdFire(false);
}

float Marksman::muzzleSpeed() const {
  const auto* handler = engine_.findObjectOfType<kit::WeaponHandler>();
  const kit::WeaponData* weapon = handler ? handler->currentWeapon() : nullptr;
  return weapon && weapon->muzzleSpeed > 0.0f ? weapon->muzzleSpeed : kFallbackMuzzleSpeed;
}

// Where to aim at a target so the bullet meets it: its centre, ahead by its movement over the
// bullet's flight, raised by the drop over that flight.
engine::Vec3 Marksman::leadFor(engine::GameObject& target, engine::Vec3 from) {
  const engine::Vec3 centre = centreOf(target);
  const double now = engine_.time().time;
  engine::Vec3 velocity{0.0f};
  if (tracked_.get() == &target && now > trackedTime_) {
    velocity = (centre - trackedAt_) / static_cast<float>(now - trackedTime_);
  }
  tracked_ = target;
  trackedAt_ = centre;
  trackedTime_ = now;
  const float flight = glm::distance(from, centre) / muzzleSpeed();
  return centre + velocity * flight + engine::Vec3(0.0f, 0.5f * 9.81f * flight * flight, 0.0f);
}

void Marksman::hunt(std::vector<engine::GameObject*> targets) {
  auto* fps = engine_.findObjectOfType<kit::FirstPersonController>();
  if (!fps) return;
  fps->breathTarget = 0.0f;  // hold the breath: a steady aim
  const engine::Camera* camera = fps->gameObject().getComponentInChildren<engine::Camera>();
  const engine::Vec3 eye = camera ? camera->transform().position() : fps->transform().position();
  std::sort(targets.begin(), targets.end(), [&eye](engine::GameObject* a, engine::GameObject* b) {
    return glm::distance(eye, a->transform().position()) <
           glm::distance(eye, b->transform().position());
  });
  if (targets.empty()) {
    standDown();
    fps->move(engine::Vec3(0.0f));
    return;
  }
  for (engine::GameObject* target : targets) {
    if (!inSight(engine_, eye, *target)) continue;
    fps->move(engine::Vec3(0.0f));
    aimAt(engine_, leadFor(*target, eye));
    holdFire(++aimedFrames_ > kAimedFramesBeforeFiring);
    return;
  }
  standDown();
  aimAt(engine_, centreOf(*targets.front()));
  fps->move(kForwardWalk);
}

}  // namespace app
