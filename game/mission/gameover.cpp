/*
 * Takes the player from a finished mission to another scene. Next, MainMenu and Restart put a
 * loading overlay up first, then request a scene, then run close(); leaveFor() bundles the last
 * two steps. Next depends on the shared SniperMode::Constants::currentlevel, which it reads as an
 * index and then advances.
 */
#include "game/mission/gameover.h"

#include "engine/core/engine.h"
#include "game/menus/mission_handover.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

void Gameover::Next() {
  engine().instantiate(kLoadingOverlay);
  if (!hasNextMission()) {
    leaveFor(kMissionListScene);  // the last mission was cleared: nothing to index
    return;
  }
  int& level = SniperMode::Constants::currentlevel;
  // Index first, then advance: with currentlevel at 3, Levels[3] is taken and the counter becomes
  // 4. Advancing first would skip a mission.
  const LevelInfo& next = catalogue().Levels[static_cast<std::size_t>(level)];
  ++level;
  game::handOverMission(next);  // the same hand-over as choosing it in the mission list
  leaveFor(next.SceneName);
}

void Gameover::MainMenu() {
  engine().instantiate(kLoadingOverlay);
  leaveFor(kMainMenuScene);
}

void Gameover::Restart() {
  engine().instantiate(kLoadingOverlay);
  engine().loadScene(engine().activeSceneName());
  SniperMode::UIManager::InstantitatePrefab(game::names::overlays::kLoading);
  close();
}

void Gameover::OpenSettings() {
  SniperMode::UIManager::InstantitatePrefab(game::names::overlays::kSettings);
}

bool Gameover::hasNextMission() const {
  // currentlevel is the cleared mission's number, so it is also the next mission's index.
  const int level = SniperMode::Constants::currentlevel;
  // With five missions, 0 to 4 pass and 5 does not; a negative number fails too, so Next can index
  // without a check of its own.
  return level >= 0 && static_cast<std::size_t>(level) < catalogue().Levels.size();
}

const LevelManager& Gameover::catalogue() const {
  if (!LevelData) engine::missing("object", "LevelData on " + gameObject().name());
  return *LevelData;
}

void Gameover::leaveFor(const std::string& scene) {
  engine().loadScene(scene);
  close();
}

void Gameover::close() {
  engine().destroy(gameObject());
  if (requestInterstitial) requestInterstitial();
}

const engine::OperationTable& Gameover::operations() const {
  static const auto table = buttonOperations<Gameover>().table();
  return table;
}
