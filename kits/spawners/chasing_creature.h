// ChasingCreature: a spawned creature that walks its NavAgent after the player while the player
// is within sight and, once within reach, takes hit points off the player at a steady rate.
//
//   auto& zombie = root.addComponent<kit::ChasingCreature>();
//   zombie.attackDamage = 10.0f;            // per blow, one blow per attackInterval
//   zombie.target = &player.requireComponent<kit::AssaultPlayer>();   // spawners do this
//
// A creature whose CreatureHealth is dead, or whose target is dead, stands still; so does one
// held by holdWhile, until it returns false.
//
// With a ClipPlayer on its object it shows what it does through the clips named in `clips`
// (an empty name, or one the player lacks, is skipped): chase while walking after the player,
// stand while standing, attack from the start at each blow, death once when it is killed.
//
//   zombie.clips = {.chase = "Walk", .stand = "Idle", .attack = "Attack", .death = "Death"};
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class ClipPlayer;
class NavAgent;
}  // namespace engine

namespace kit {

class AssaultPlayer;
class CreatureHealth;

struct ChaseClips {
  std::string chase;
  std::string stand;
  std::string attack;
  std::string death;
};

class ChasingCreature : public engine::Behaviour {
 public:
  static constexpr double kClipFade = 0.2;  // seconds of cross-fade between chase and stand

  engine::Ref<AssaultPlayer> target;  // empty before the first frame: the scene's first player
  float sightRange = std::numeric_limits<float>::infinity();  // metres; farther, it stands
  float attackRange = 1.8f;                                   // metres, measured across the ground
  float attackDamage = 10.0f;
  double attackInterval = 1.0;      // game seconds between blows
  double repathInterval = 0.5;      // game seconds between fresh paths to the moving player
  std::function<bool()> holdWhile;  // true: it waits where it stands (its spawner sets it)
  ChaseClips clips;

  void beforeFirstFrame() override;
  void everyFrame() override;

 private:
  bool canAct() const;
  void attack(AssaultPlayer& player, double now);
  void chase(const AssaultPlayer& player, double now);
  void standStill();
  void show(const std::string& clip);  // cross-fades to it unless it is already on
  bool blowShowing() const;

  engine::Ref<engine::NavAgent> agent_;
  engine::Ref<engine::ClipPlayer> player_;
  engine::Ref<CreatureHealth> health_;
  double nextBlowAt_ = 0.0;
  double nextPathAt_ = 0.0;
};

}  // namespace kit
