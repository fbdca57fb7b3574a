/*
 * Prepares a mission scene for the selected play mode and drives its lighting by time of day.
 * EnviroActive does its work in whenCreated(): it reads the mode, picks the population or spawner,
 * and passes saved ownership and the saved rifle choice on to the children of wapon.
 * SimpleDayNight compares timeOfDay each frame and relights on a change. countAssaultKills()
 * stands apart and installs one class-wide kill handler.
 */
#include "game/mission/level_environment.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/classic/mission_clock.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/assault/assault.h"
#include "kits/spawners/spawner.h"

namespace {

constexpr const char* kExposure = "_Exposure";

// The objective panel is still up: the player cannot shoot yet, so nothing may come for them.
bool missionNotStarted() {
  // Without a GUI_Controller this is false, so nothing is held back.
  return GUI_Controller::This && GUI_Controller::This->state() == MissionClockState::Waiting;
}

void turnOnSpawnerHeldUntilPlay(engine::GameObject& setup) {
  setup.setActive(true);
  if (auto* spawner = setup.getComponent<kit::Spawner>()) spawner->holdWhile = missionNotStarted;
}

}  // namespace

// --- EnviroActive ---------------------------------------------------------------------------

void EnviroActive::whenCreated() {
  using Mode = SniperMode::GamePlayMode;
  enviro->setActive(true);
  const Mode mode = SniperMode::Constants::CurrentSelectedMode;
  const bool assault = mode == Mode::ContractKilling || mode == Mode::Zombie;
  if (!assault && wapon) wapon->setActive(false);  // a sniper mode: no assault rifle in view
  if (mode == Mode::FreeHunting) {
    // Free hunting ends in this branch: no saved rifle is looked up and no spawner is turned on.
    engine().destroy(*ContractKilling);
    FreeHunting->setActive(true);
    return;
  }
  // Runs for Story too. In the assault modes haveWeapon is thus set before takeAssaultRifle()
  // turns the holder on.
  giveOwnedRifles();
  if (assault) takeAssaultRifle();
  if (mode == Mode::ContractKilling) turnOnSpawnerHeldUntilPlay(*AnimalSpawner);
  if (mode == Mode::Zombie) turnOnSpawnerHeldUntilPlay(*ZombieSpawner);
}

// The sniper rifle is put away: without this it would still show, scope and fire beside the
// assault rifle.
void EnviroActive::takeAssaultRifle() {
  for (const auto& gear : sniperGear) {
    if (gear) gear->setActive(false);
  }
  for (const auto& control : sniperControls) {
    if (control) control->setEnabled(false);
  }
  engine::GameObject& rifles = *wapon;
  const std::size_t inHand =
      equippedAssaultRifle(engine().service<engine::Prefs>(), rifles.childCount());
  for (std::size_t i = 0; i < rifles.childCount(); ++i) rifles.child(i).setActive(i == inHand);
  rifles.setActive(true);
}

std::size_t equippedAssaultRifle(const engine::Prefs& prefs, std::size_t count) {
  const int gun = prefs.getInt(game::keys::kGun);
  // With three rifles, a saved 2 gives 2, while 3 or -1 falls back to 0.
  const bool named = gun >= 0 && static_cast<std::size_t>(gun) < count;
  return named ? static_cast<std::size_t>(gun) : 0;
}

void EnviroActive::giveOwnedRifles() {
  const auto& prefs = engine().service<engine::Prefs>();
  const engine::GameObject& rifles = *wapon;
  for (std::size_t i = 0; i < rifles.childCount(); ++i) {
    // The child's position is also the number in its saved key, so reordering the children
    // reassigns ownership.
    auto& rifle = rifles.child(i).requireComponent<kit::AssaultRifle>();
    rifle.haveWeapon = game::keys::isMarkerSet(prefs, game::keys::arKey, static_cast<int>(i));
  }
}

// --- SimpleDayNight -------------------------------------------------------------------------

void SimpleDayNight::beforeFirstFrame() {
  // apply() overwrites x and y, so of the authored rotation just z lasts.
  _lightEulerAngles = lightSource->transform().eulerAngles();
}

void SimpleDayNight::everyFrame() {
  // A changed curve or maximum alone is not picked up; it shows at the next change of timeOfDay.
  if (timeOfDay == _prevTimeOfDay) return;
  apply();
  _prevTimeOfDay = timeOfDay;
}

void SimpleDayNight::apply() {
  // The sun rises from straight below (-90) at midnight to straight above (90) at 1.
  _lightEulerAngles.x = timeOfDay * 180.0f - 90.0f;
  _lightEulerAngles.y = sunYRotation;
  lightSource->transform().setEulerAngles(_lightEulerAngles);
  lightSource->intensity = lightIntensityCurve.evaluate(timeOfDay) * maxLightIntensity;
  // One curve value feeds both sky and ambient light: 0.5 gives, with the default maximum of 0.5,
  // an exposure of 0.25 and an ambient intensity of 0.5.
  const float ambient = ambientIntensityCurve.evaluate(timeOfDay);
  if (!skysphereMat) engine::missing("object", "SimpleDayNight.skysphereMat");
  skysphereMat->setFloat(kExposure, ambient * maxSkysphereExposure);
  engine().service<engine::RenderSettings>().ambient.intensity = ambient;
  // Comes last, so the probe captures the new sun and sky.
  reflectionProbe->renderProbe();
}

// --- Kills of the assault kit -----------------------------------------------------------------

void countAssaultKills() {
  kit::CreatureHealth::onAnyKilled = [](kit::CreatureHealth&) {
    Constants::EnemyCounter -= 1;
    // The HUD is looked up at each kill and may be absent; EnemyCounter drops either way.
    if (UiReference::This) UiReference::This->countFreeKill();
  };
}
