// LevelLoader: populates a mission scene with animals and decides when a story mission is
// cleared. A mission scene holds a usual loader, a random loader, or both:
//
//   usual  (IsRandomAI false)  spawns the chosen mission's targets (SniperMode::Constants::
//                              SelectedAnimals), keeps the kill tally, writes the HUD's kill total
//                              and, in story mode, brings up the level-clear screen once every
//                              target is met exactly
//   random (IsRandomAI true)   spawns species drawn from the catalogue, without end, no tally
//
// Both keep the population constant: every animal that leaves play (killed, or escaped at the
// end of its route or flight path) is replaced by the loader that spawned it, which also
// credits 3 cash ("score"). The animal side reaches its loader through spawnerOf():
//
//   if (LevelLoader* loader = LevelLoader::spawnerOf(IsRandomSpawn)) loader->EnemyDead();
//   if (LevelLoader::UsualIns) LevelLoader::UsualIns->CheckForLevelClear(AnimalType);
//
// Every random draw goes through the engine's random source; an empty catalogue, flight-path
// list or route list is a missing-object error when drawn from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/state/records.h"

namespace engine {
class NavSurface;
}

class AnimalController;

class LevelLoader : public engine::Behaviour {
 public:
  using Wave = ::Wave;

  // The usual and the random loader of the current mission scene; cleared when destroyed.
  static inline engine::Ref<LevelLoader> UsualIns;
  static inline engine::Ref<LevelLoader> RandomIns;

  // --- Editor-set ---
  engine::Ref<engine::GameObject> SceneData;     // optional; set active when the mission starts
  engine::Ref<engine::NavSurface> nms;           // optional; re-baked when the mission starts
  Wave WavesController;                          // flight paths, routes, animal total, opening size
  int Delay = 0;                                 // seconds between two opening spawns
  std::shared_ptr<const LevelManager> LevelMng;  // the mission catalogue
  bool IsRandomAI = false;

  // --- Run-time ---
  std::string Enemy;                       // template path spawned last
  std::vector<std::string> Enemies;        // the usual loader's spawn list
  std::vector<AnimalCount> KilledAnimals;  // the usual loader's tally, one per catalogue entry
  int indexCounter = 0;                    // next entry of Enemies to spawn

  // Declared by the component; nothing uses them.
  engine::Ref<engine::GameObject> player;
  int wave = 0;
  std::vector<engine::Ref<engine::GameObject>> EnemiesList;
  static inline int CurrentWave = 0;
  static inline int ActiveDinos = 0;

  void whenCreated() override;
  void beforeFirstFrame() override;
  void whenDestroyed() override;

  // An animal of this loader left play: replacement and 3 cash.
  void EnemyDead();
  // A kill's death animation ended: tally, kill total, clear test (usual loader).
  void CheckForLevelClear(Animals AnimalType);

  // The loader that spawned an animal with this IsRandomSpawn flag; null when the scene has none.
  static LevelLoader* spawnerOf(bool isRandomSpawn);

  const engine::OperationTable& operations() const override;
  static void reset();  // clears both slots and the unused class-wide ints; test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

 private:
  enum class FlightDirection { AsAuthored, Random };

  void buildTally();
  void buildSpawnList();
  engine::Sequence openingSequence();
  bool chooseOpeningTemplate(std::string& path);
  bool chooseReplacementTemplate(std::string& path);
  const std::string& chooseRandomTemplate();
  AnimalController& spawn(const std::string& path, FlightDirection direction);
  void placeFlying(AnimalController& animal, std::optional<bool> reversed);  // none: as authored
  void placeOnGround(AnimalController& animal);
  bool allTargetsMet() const;
  const LevelManager& catalogue() const;
};
