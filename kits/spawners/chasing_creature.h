// ChasingCreature: a spawned creature that walks its NavAgent after the player while the player
// is within sight and, once within reach, takes hit points off the player at a steady rate.
//
//   auto& zombie = root.addComponent<kit::ChasingCreature>();
//   zombie.attackDamage = 10.0f;            // per blow, one blow per attackInterval
//   zombie.target = &player.requireComponent<kit::AssaultPlayer>();   // spawners do this
//
// A creature whose CreatureHealth is dead, or whose target is dead, stands still; so does one
// held by holdWhile, until it returns false.
#pragma once

#include <functional>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class NavAgent;
}

namespace kit {

class AssaultPlayer;
class CreatureHealth;

class ChasingCreature : public engine::Behaviour {
 public:
  engine::Ref<AssaultPlayer> target;  // empty before the first frame: the scene's first player
  float sightRange = std::numeric_limits<float>::infinity();  // metres; farther, it stands
  float attackRange = 1.8f;                                   // metres, measured across the ground
  float attackDamage = 10.0f;
  double attackInterval = 1.0;      // game seconds between blows
  double repathInterval = 0.5;      // game seconds between fresh paths to the moving player
  std::function<bool()> holdWhile;  // true: it waits where it stands (its spawner sets it)

  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  bool canAct() const;
  void attack(AssaultPlayer& player, double now);
  void chase(const AssaultPlayer& player, double now);
  void standStill();

  engine::Ref<engine::NavAgent> agent_;
  engine::Ref<CreatureHealth> health_;
  double nextBlowAt_ = 0.0;
  double nextPathAt_ = 0.0;
};

}  // namespace kit
