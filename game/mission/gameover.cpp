#include "game/mission/gameover.h"

#include "engine/core/engine.h"
#include "game/classic/gui_controller.h"
#include "game/classic/mission_tallies.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"

namespace {

// The objective as the mission list shows it: every line followed by "\n".
std::string objectiveText(const LevelInfo& mission) {
  std::string text;
  for (const std::string& line : mission.Discriptions) text += line + "\n";
  return text;
}

// What choosing `mission` in the mission list hands to its scene.
void handOver(const LevelInfo& mission) {
  using SniperMode::Constants;
  // The targets list is shared: it is refilled in place, as the mission loader expects.
  std::vector<AnimalCount>& targets = *Constants::SelectedAnimals;
  targets.clear();
  DragonCounter::totalanimals = 0;
  for (const AnimalCount& target : mission.AnimalToKill) {
    targets.push_back(target);
    DragonCounter::totalanimals += target.Counts;
  }
  GUI_Controller::time_Limit = mission.Time_Limit;
  GUI_Controller::hint = objectiveText(mission);
  GUI_Controller::SceneToLoad = mission.SceneName;
  Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
}

}  // namespace

void Gameover::Next() {
  engine().instantiate(kLoadingOverlay);
  if (!hasNextMission()) {
    leaveFor(kMissionListScene);  // the last mission was cleared: nothing to index
    return;
  }
  int& level = SniperMode::Constants::currentlevel;
  const LevelInfo& next = catalogue().Levels[static_cast<std::size_t>(level)];
  ++level;
  handOver(next);
  leaveFor(next.SceneName);
}

void Gameover::MainMenu() {
  engine().instantiate(kLoadingOverlay);
  leaveFor(kMainMenuScene);
}

void Gameover::Restart() {
  engine().instantiate(kLoadingOverlay);
  engine().loadScene(engine().activeSceneName());
  SniperMode::UIManager::InstantitatePrefab("Loading");
  close();
}

void Gameover::OpenSettings() { SniperMode::UIManager::InstantitatePrefab("Settings"); }

bool Gameover::hasNextMission() const {
  // currentlevel is the cleared mission's number, so it is also the next mission's index.
  const int level = SniperMode::Constants::currentlevel;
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
