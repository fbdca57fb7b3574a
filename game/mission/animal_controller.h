// AnimalController: the behaviour of every huntable animal of the current game.
//
// It picks walk or run from the animal's speed, reacts to shots (RunOnFire: one second later
// prey flees, a ground predator charges, a resting bird takes off along its own path), fails
// the mission when a charging predator's attack plays out, and on death reports the shot to the
// HUD, has its loader replace it, plays the death animation and has the kill tallied when that
// animation ends (the object is removed 4 s after death, so a longer death animation leaves the
// kill untallied).
//
// Ground animals move with a NavAgent along their Petrol route; flying animals with a
// kit::SplineFollower, whose end-of-path hooks this component implements. LION is animated by
// the StateAnimator, every other species by the ClipPlayer. Delays are scheduled calls of this
// component's own operations, by name, in game time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "game/state/enums.h"
#include "kits/spline/spline_follower.h"

namespace kit {
class OutlineHighlighter;
}
namespace game::menus {
struct OutlineColours;
}

namespace engine {
class NavAgent;
class ClipPlayer;
class StateAnimator;
class Camera;
class Material;
}  // namespace engine

namespace kit {
class OutlineHighlighter;
}

// Gives an outline the palette's pair: on-target and other colour, and the one it shows now.
void paintOutline(kit::OutlineHighlighter& outline, const game::menus::OutlineColours& colours);

class AnimalController : public engine::Behaviour, public kit::SplineAnimal {
 public:
  using TrackedType = AnimalController;  // every shot alarms them all

  // --- Editor-set ---
  Animals AnimalType = Animals::STAG;
  bool IsFlying = false;      // moves with a spline follower
  bool IsAttackable = false;  // a predator: charges when alarmed instead of fleeing
  bool IsGrounded = false;    // moves with a navigation agent
  std::string Idle1, Run, Walk, Death, Attack;  // clip or state names

  // --- Taken from the own object when created ---
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<kit::OutlineHighlighter> outline;
  engine::Ref<kit::SplineFollower> splineFollower;
  engine::Ref<engine::ClipPlayer> animation;    // all species but LION; fetched again when missing
  engine::Ref<engine::StateAnimator> animator;  // LION only; fetched again when missing
  engine::Ref<engine::Camera> maincamera;       // not used further

  // --- Run-time ---
  bool IsDead = false;
  bool IsRandomSpawn = false;                // spawned by the random loader
  engine::Ref<engine::GameObject> Myplayer;  // the "Player", found 1 s after the first frame
  bool DelayCheck = true;                    // the proximity alarm may fire
  bool AttackOn = false;                     // charging; attacks once close

  // Declared by the component; nothing uses them.
  engine::Ref<engine::GameObject> RunpathContainer;
  std::shared_ptr<engine::Material> ThermalViewMat;
  std::shared_ptr<engine::Material> DefaultMat;
  std::string Idle2;
  bool Once = true;
  std::uint32_t layers = 0;
  float offset = 5.0f;

  void whenCreated() override;
  void beforeFirstFrame() override;
  void everyFrame() override;

  // --- Operations ---
  void RunOnFire();  // every shot, for every animal: the alarm in 1 s
  void RunWithDelay();
  void OnDeath();
  void startFromPoint() override;  // walk or run by the current speed
  void stopOnPoint() override;     // a take-off run ended: idle
  void escapedAtPathEnd() override;
  void LevelFailed();
  void attackon();
  void CheckTrue();
  void DownSpeedWithDelay();
  void StopAnimation();
  void getPlayer();

  const engine::OperationTable& operations() const override;

 private:
  bool isLion() const { return AnimalType == Animals::LION; }
  engine::ClipPlayer& clips();
  engine::StateAnimator& states();
  void play(const std::string& name);
  void playRun(float clipSpeed);
  engine::GameObject& player();
  float distanceLeftToCharge() const;
  void faceAwayFrom(const engine::GameObject& from);
  void charge();
  void flee();
  void takeOff();
  void attack();
  void proximityAlarm();
};
