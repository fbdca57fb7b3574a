/*
 * Keeps the scope's wind arrow, wind strength and range up to date from the scene's wind and the
 * weapon's aim. refresh() looks for the weapon and the environment first, since both displays read
 * them, and copes with either being absent.
 */
#include "game/mission/scope_readouts.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/mission/scene_wind.h"
#include "game/mission/ui_reference.h"

namespace {

// Only the wind along the ground moves a bullet sideways in the player's eyes.
engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// Rounds to the nearest step and wraps both ways: 358 gives step 36, which becomes arrow 0, and
// -90 gives -9, which becomes arrow 27.
std::string ScopeReadouts::arrowSprite(float degrees) {
  const float step = 360.0f / kArrowSteps;
  int index = static_cast<int>(std::lround(degrees / step)) % kArrowSteps;
  if (index < 0) index += kArrowSteps;
  return kArrowSprite + std::to_string(index);
}

std::string ScopeReadouts::windText(engine::Vec3 wind) {
  return "WIND " + std::to_string(std::lround(glm::length(flat(wind)))) + " m/s";
}

void ScopeReadouts::refresh() {
  if (!weapon) weapon = engine().findObjectOfType<kit::WeaponHandler>();
  if (!environment) environment = engine().findObjectOfType<AS_Environment>();
  showWind();
  showRange();
}

void ScopeReadouts::showWind() {
  const engine::Vec3 wind = environment ? flat(environment->WindSpeed) : engine::Vec3(0.0f);
  if (WindText) WindText->text = windText(wind);
  if (!WindArrow) return;
  // Rounded as in windText(), so the arrow hides exactly when the text reads 0: at 0.4 m/s both
  // show still air.
  const bool blowing = std::lround(glm::length(wind)) > 0;
  WindArrow->gameObject().setActive(blowing);
  if (!blowing) return;
  float looking = 0.0f;
  if (weapon && weapon->weaponCamera) {
    looking =
        game::mission::bearingOf(weapon->weaponCamera->transform().rotation() * engine::kForward);
  }
  WindArrow->sprite = arrowSprite(game::mission::bearingOf(wind) - looking);
}

void ScopeReadouts::showRange() {
  if (!RangeText) return;
  const auto hit = weapon ? weapon->aimedAt() : std::nullopt;
  RangeText->text = hit ? game::mission::killReportDistance(hit->distance) : kNoRange;
}
