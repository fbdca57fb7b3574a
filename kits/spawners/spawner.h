// The procedural spawners: keep a population of creatures around the player without end.
//
//   auto& zombies = setup.addComponent<kit::ZombieSpawner>();
//   zombies.templates = {"Zombies/Walker", "Zombies/Runner"};
//   zombies.maxCount = 12;
//
// Each frame a spawner forgets creatures that died or were removed, removes those that strayed
// farther than despawnRadius from the player, and, while fewer than maxCount remain, puts one new
// creature (a template drawn at random) on the navigation surface inside the ring between
// spawnRadiusMin and spawnRadiusMax around the player, at most one per spawnInterval. A spawned
// ChasingCreature gets the player as its target. Distances are measured across the ground (XZ).
//
// holdWhile is handed to every creature the spawner puts down: while it returns true they wait
// where they stand. The game holds them until its round has begun, so they do not attack a
// player who cannot play yet; spawning goes on meanwhile.
//
// AnimalSpawner and ZombieSpawner differ only in their defaults: animals are spread thinner and
// farther out, zombies come closer and more of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace kit {

class AssaultPlayer;

// Distance between two points across the ground, heights left out.
float groundDistance(engine::Vec3 a, engine::Vec3 b);

class Spawner : public engine::Behaviour {
 public:
  std::vector<std::string> templates;  // creature templates, drawn uniformly
  engine::Ref<AssaultPlayer> player;   // the centre; empty before the first frame: the first one
  int maxCount = 10;
  float spawnRadiusMin = 25.0f;  // metres from the player
  float spawnRadiusMax = 45.0f;
  float despawnRadius = 70.0f;      // creatures farther away are removed (and replaced nearer)
  double spawnInterval = 0.5;       // game seconds between two spawns
  std::function<bool()> holdWhile;  // given to each creature spawned (ChasingCreature::holdWhile)

  void beforeFirstFrame() override;
  void everyFrame() override;

  int population() const;
  // The creatures this spawner put down that are still in play.
  std::vector<engine::GameObject*> creatures() const;

 private:
  void forgetGone();
  void despawnFar(engine::Vec3 centre);
  void spawnOne(engine::Vec3 centre);
  bool findSpawnPoint(engine::Vec3 centre, engine::Vec3& point);
  void warnOnce(const char* what);

  std::vector<engine::Ref<engine::GameObject>> creatures_;
  double nextSpawnAt_ = 0.0;
  bool warned_ = false;
};

class AnimalSpawner : public Spawner {
 public:
  AnimalSpawner();
};

class ZombieSpawner : public Spawner {
 public:
  ZombieSpawner();
};

}  // namespace kit
