#include "game/mission/level_loader.h"

#include <numeric>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/log/hunters_log.h"
#include "game/mission/animal_controller.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"

namespace {

constexpr int kCashPerDeparture = 3;
constexpr float kDropHeight = 5.0f;  // a ground animal is put this far above its route's start

// Draws an index in [0, size); an empty list is missing content, not a draw.
std::size_t drawIndex(engine::Random& random, std::size_t size, std::string_view what) {
  if (size == 0) engine::missing("object", what);
  return static_cast<std::size_t>(random.range(0, static_cast<int>(size)));
}

const std::vector<AnimalCount>& selectedTargets() {
  static const std::vector<AnimalCount> none;
  const AnimalCountList& targets = SniperMode::Constants::SelectedAnimals;
  return targets ? *targets : none;
}

// Puts the agent on the surface straight below `drop`. The agent's own placement only reaches
// its height around the point, so from well above the ground it would stay off the surface.
void warpDown(engine::NavAgent& agent, engine::Vec3 drop) {
  if (agent.warp(drop)) return;
  auto* nav = agent.engine().findService<engine::NavWorld>();
  if (!nav) return;
  const float reach = kDropHeight + nav->settings().agentHeight;
  if (auto below = nav->nearestPoint(drop, engine::Vec3(agent.radius, reach, agent.radius))) {
    agent.warp(*below);
  }
}

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------

void LevelLoader::whenCreated() {
  WavesController.count = DragonCounter::totalanimals;
  if (IsRandomAI) {
    RandomIns = this;
    return;
  }
  UsualIns = this;
  buildTally();
  buildSpawnList();
}

void LevelLoader::buildTally() {
  KilledAnimals.clear();
  for (const AnimalLilst& species : catalogue().Animalslist) {
    KilledAnimals.push_back(AnimalCount{species.AnimalType, 0});
  }
}

void LevelLoader::buildSpawnList() {
  for (const AnimalCount& target : selectedTargets()) {
    for (const AnimalLilst& species : catalogue().Animalslist) {
      if (species.AnimalType != target.AnimalType) continue;
      for (int i = 0; i < target.Counts; ++i) Enemies.push_back(species.PreafbObj);
    }
  }
}

void LevelLoader::beforeFirstFrame() {
  if (SceneData) SceneData->setActive(true);
  if (nms) nms->bake();
  engine().setTimeScale(1.0);
  startSequence(openingSequence());
}

void LevelLoader::whenDestroyed() {
  if (UsualIns == this) UsualIns.reset();
  if (RandomIns == this) RandomIns.reset();
}

// --- Spawning ----------------------------------------------------------------------------------

engine::Sequence LevelLoader::openingSequence() {
  for (int i = 0; i < WavesController.ActiveAtOnce; ++i) {
    std::string path;
    if (!chooseOpeningTemplate(path)) co_return;
    spawn(path, FlightDirection::AsAuthored);
    co_await engine::waitSeconds(Delay);
  }
}

bool LevelLoader::chooseOpeningTemplate(std::string& path) {
  if (IsRandomAI) {
    path = chooseRandomTemplate();
    return true;
  }
  if (indexCounter < 0 || indexCounter >= static_cast<int>(Enemies.size())) return false;
  path = Enemy = Enemies[static_cast<std::size_t>(indexCounter++)];
  return true;
}

bool LevelLoader::chooseReplacementTemplate(std::string& path) {
  if (IsRandomAI) {
    path = chooseRandomTemplate();
    return true;
  }
  if (indexCounter >= 0 && indexCounter < static_cast<int>(Enemies.size())) {
    Enemy = Enemies[static_cast<std::size_t>(indexCounter++)];
  }
  path = Enemy;
  return !path.empty();  // an empty list and nothing spawned yet: nothing to spawn
}

const std::string& LevelLoader::chooseRandomTemplate() {
  const auto& species = catalogue().Animalslist;
  Enemy = species[drawIndex(engine().random(), species.size(),
                            "LevelLoader.LevelMng.Animalslist entry")]
              .PreafbObj;
  return Enemy;
}

AnimalController& LevelLoader::spawn(const std::string& path, FlightDirection direction) {
  engine::GameObject& object = engine().instantiate(path);
  auto& animal = object.requireComponent<AnimalController>();
  // Set first, so an animal left unplaced by a missing route still reports to its own loader.
  animal.IsRandomSpawn = IsRandomAI;
  // Drawn for every replacement, flying or not, before the path or route is drawn.
  std::optional<bool> reversed;
  if (direction == FlightDirection::Random) reversed = engine().random().range(0, 2) == 1;
  if (animal.IsFlying) {
    placeFlying(animal, reversed);
  } else {
    placeOnGround(animal);
  }
  return animal;
}

void LevelLoader::placeFlying(AnimalController& animal, std::optional<bool> reversed) {
  const auto& paths = WavesController.FlyPaths;
  kit::SplinePath& path = *paths[drawIndex(engine().random(), paths.size(),
                                           "LevelLoader.WavesController.FlyPaths entry")];
  kit::SplineFollower& follower = animal.gameObject().requireComponent<kit::SplineFollower>();
  follower.setPath(&path);
  if (reversed) follower.reverse = *reversed;
}

void LevelLoader::placeOnGround(AnimalController& animal) {
  const auto& routes = WavesController.GroundPaths;
  engine::GameObject& route = *routes[drawIndex(engine().random(), routes.size(),
                                                "LevelLoader.WavesController.GroundPaths entry")];
  const engine::Vec3 start = route.child(0).transform().position();
  warpDown(animal.gameObject().requireComponent<engine::NavAgent>(),
           start + engine::Vec3(0.0f, kDropHeight, 0.0f));
  animal.gameObject().requireComponent<Petrol>().FillPoints(route.transform());
}

// --- Departures and the clear test --------------------------------------------------------------

void LevelLoader::EnemyDead() {
  SniperMode::Constants::EnemyCounterThis -= 1;
  auto& prefs = engine().service<engine::Prefs>();
  prefs.setInt(game::keys::kScore, prefs.getInt(game::keys::kScore) + kCashPerDeparture);
  std::string path;
  if (!chooseReplacementTemplate(path)) return;
  spawn(path, FlightDirection::Random);
}

void LevelLoader::CheckForLevelClear(Animals AnimalType) {
  for (AnimalCount& tally : KilledAnimals) {
    if (tally.AnimalType == AnimalType) tally.Counts += 1;
  }
  const int total =
      std::accumulate(KilledAnimals.begin(), KilledAnimals.end(), 0,
                      [](int sum, const AnimalCount& tally) { return sum + tally.Counts; });
  UiReference::This->TotalKilled->text = std::to_string(total);
  if (!allTargetsMet()) return;
  if (SniperMode::Constants::CurrentSelectedMode == SniperMode::GamePlayMode::Story) {
    // One clear per mission: a mission already over (cleared or failed) clears nothing more.
    if (!GUI_Controller::missionOver) {
      game::hunters_log::recordClear(engine().service<engine::Prefs>());
    }
    DragonCounter::LevelComplete();
  }
}

// Exact equality: a tally above its target is as unmet as one below it. A target whose species
// has no tally entry (not in the catalogue) has nothing to differ from, so it counts as met.
bool LevelLoader::allTargetsMet() const {
  for (const AnimalCount& target : selectedTargets()) {
    for (const AnimalCount& tally : KilledAnimals) {
      if (tally.AnimalType == target.AnimalType && tally.Counts != target.Counts) return false;
    }
  }
  return true;
}

// --- Helpers -----------------------------------------------------------------------------------

const LevelManager& LevelLoader::catalogue() const {
  if (!LevelMng) engine::missing("object", "LevelLoader.LevelMng");
  return *LevelMng;
}

LevelLoader* LevelLoader::spawnerOf(bool isRandomSpawn) {
  return isRandomSpawn ? RandomIns.get() : UsualIns.get();
}

const engine::OperationTable& LevelLoader::operations() const {
  static const auto table =
      engine::Ops<LevelLoader>().add("EnemyDead", &LevelLoader::EnemyDead).table();
  return table;
}

void LevelLoader::reset() {
  UsualIns.reset();
  RandomIns.reset();
  CurrentWave = 0;
  ActiveDinos = 0;
}
