// The level environment of a mission scene.
//
//   EnviroActive    the mode switch: when created it turns the environment on, then what the
//                   current play mode (SniperMode::Constants::CurrentSelectedMode) asks for:
//                     FreeHunting      the free-hunting population; the contract population goes
//                     ContractKilling  the owned assault rifles, the animal spawner
//                     Zombie           the owned assault rifles, the zombie spawner
//                   The creatures of a spawner it turns on wait until the player presses Play.
//                     Story            the owned assault rifles
//                   Assault rifle i (child i of wapon) is owned when "Ar" + i holds i, so rifle 0
//                   always is. The contract and zombie modes are played with the assault rifle
//                   "Gun" names (equippedAssaultRifle): the holder shows only that one, the
//                   sniper's gear (its model, scope and vision buttons) is hidden and its
//                   controls (the weapon handler, the vision switch) are disabled. In the sniper
//                   modes the holder is hidden.
//   SimpleDayNight  time-of-day lighting: from timeOfDay (0 night .. 1) the sun's angle and
//                   intensity, the sky's exposure and the ambient light; the reflection probe is
//                   re-rendered. Applied whenever timeOfDay differs from the value applied last
//                   (so once in the first frame, as that starts at 0).
//
// countAssaultKills() hooks the assault kit's creature kills to the legacy Constants::EnemyCounter
// and the HUD's free-mode kill field; call it once at start-up.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/mission/keyframe_curve.h"

namespace engine {
class Light;
class Prefs;
class Material;
class ReflectionProbe;
}  // namespace engine

class EnviroActive : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> enviro;           // the environment
  engine::Ref<engine::GameObject> FreeHunting;      // the free-hunting population
  engine::Ref<engine::GameObject> ContractKilling;  // the contract population
  engine::Ref<engine::GameObject> AnimalSpawner;    // the animal spawner's set-up
  engine::Ref<engine::GameObject> ZombieSpawner;    // the zombie spawner's set-up
  engine::Ref<engine::GameObject> wapon;  // its children carry the assault rifles, in order
  // Shown only while a sniper rifle is played: its model, the scope and vision buttons.
  std::vector<engine::Ref<engine::GameObject>> sniperGear;
  // Disabled while an assault rifle is played, so no input reaches the sniper rifle.
  std::vector<engine::Ref<engine::Behaviour>> sniperControls;

  void whenCreated() override;

 private:
  void giveOwnedRifles();
  void takeAssaultRifle();
};

// The assault rifle in hand: the one "Gun" names (the shop equips assault rifles by their index
// in the contract and zombie modes), rifle 0 when "Gun" names none of the `count`.
std::size_t equippedAssaultRifle(const engine::Prefs& prefs, std::size_t count);

class SimpleDayNight : public engine::Behaviour {
 public:
  float timeOfDay = 0.5f;                  // 0 night .. 1
  engine::Ref<engine::Light> lightSource;  // the sun
  float maxLightIntensity = 1.1f;          // sun intensity at curve value 1
  std::shared_ptr<engine::Material> skysphereMat;
  float maxSkysphereExposure = 0.5f;    // sky exposure at curve value 1
  KeyframeCurve lightIntensityCurve;    // sun intensity factor over the time of day
  KeyframeCurve ambientIntensityCurve;  // sky exposure factor and ambient intensity
  engine::Ref<engine::ReflectionProbe> reflectionProbe;
  float sunYRotation = 0.0f;             // the sun's heading, degrees
  engine::Vec3 _lightEulerAngles{0.0f};  // the sun's rotation, degrees
  float _prevTimeOfDay = 0.0f;           // time of day applied last

  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  void apply();
};

void countAssaultKills();
