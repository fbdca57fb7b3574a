// The assault-rifle kit: rifles that fire hitscan rounds, the player's hit points, and the hit
// points of the creatures the rifles are aimed at.
//
//   auto& rifle = riflesHolder.child(0).addComponent<kit::AssaultRifle>();
//   rifle.haveWeapon = true;                 // only an owned rifle fires
//   rifle.Fire();                            // one round: ammo - 1, a ray along the muzzle's +Z
//   player.addComponent<kit::AssaultPlayer>().hitPoints = 100.0f;
//   zombie.addComponent<kit::CreatureHealth>();
//   kit::CreatureHealth::onAnyKilled = [](kit::CreatureHealth&) { /* the game's tally */ };
//
// The kit knows nothing of the game: whatever a kill means for the game goes through
// CreatureHealth::onAnyKilled.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"

namespace kit {

class CreatureHealth;

class AssaultRifle : public engine::Behaviour {
 public:
  bool haveWeapon = false;    // owned; a rifle not owned never fires
  int ammo = 30;              // rounds left
  float damage = 25.0f;       // hit points a round takes
  float range = 150.0f;       // metres
  double fireInterval = 0.1;  // game seconds between two rounds
  // Layers a round can hit; leave the player's own layer out.
  std::uint32_t hitLayers = 0xFFFFFFFFu;
  engine::Ref<engine::GameObject> muzzle;  // rounds leave along its +Z; empty: this object
  // After every round fired: did it strike a living creature?
  std::vector<std::function<void(bool struck)>> onRoundFired;

  // Fires one round when owned, loaded, active and past the fire interval; true when it did.
  // The round hits the nearest collider along the muzzle within range, and damages the
  // creature that collider belongs to (its own object or an ancestor's CreatureHealth).
  bool Fire();

  const engine::OperationTable& operations() const override;

 private:
  CreatureHealth* creatureAlongMuzzle() const;
  double nextRoundAt_ = 0.0;
};

class AssaultPlayer : public engine::Behaviour {
 public:
  float hitPoints = 100.0f;
  // Called each time the hit points drop from above 0 to 0 or less.
  std::function<void()> onDied;

  // Lowers the hit points; negative or NaN amounts change nothing (healing is writing hitPoints).
  void ApplyDamage(float amount);
  bool isDead() const { return !(hitPoints > 0.0f); }
};

class CreatureHealth : public engine::Behaviour {
 public:
  // Every kill of every creature, before the creature is removed; the game's hook.
  static inline std::function<void(CreatureHealth&)> onAnyKilled;

  float hitPoints = 100.0f;
  double removeAfter = 0.0;  // game seconds from the kill to the removal; 0: this frame

  // Lowers the hit points; the hit that takes them to 0 or less kills. A dead creature takes no
  // more damage, so a kill is counted once however many rounds land in its last frame.
  void ApplyDamage(float amount);
  bool isDead() const { return dead_; }

  static void reset() { onAnyKilled = nullptr; }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

 private:
  void die();
  bool dead_ = false;
};

}  // namespace kit
