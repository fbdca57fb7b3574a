/*
 * Turns a catalogue mission into the class-wide values its scene reads. The mission overload
 * refreshes the shared target list, builds a brief and passes both to the other overload, which
 * does the writing.
 */
#include "game/menus/mission_handover.h"

#include <memory>
#include <utility>

#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/state/constants.h"

namespace game {

std::string objectiveText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

int animalTotal(const std::vector<AnimalCount>& targets) {
  int total = 0;
  // Counts are summed, not entries: targets of 2 and 3 give 5.
  for (const AnimalCount& target : targets) total += target.Counts;
  return total;
}

MissionBrief briefOf(const LevelInfo& mission) {
  // The values follow the member order of MissionBrief, so reordering that struct means reordering
  // these.
  return {mission.SceneName, objectiveText(mission.Discriptions), mission.Time_Limit,
          animalTotal(mission.AnimalToKill), mission.Wind};
}

void handOverMission(const MissionBrief& brief, AnimalCountList targets) {
  using SniperMode::Constants;
  DragonCounter::totalanimals = brief.animalTotal;
  GUI_Controller::time_Limit = brief.timeLimit;
  GUI_Controller::hint = brief.objective;
  GUI_Controller::SceneToLoad = brief.sceneName;
  HandedOver::wind = brief.wind;
  // The loader reads the list; an empty one is still a list, never a null reference.
  Constants::SelectedAnimals =
      targets ? std::move(targets) : std::make_shared<std::vector<AnimalCount>>();
  // Replaces a free mode chosen earlier, which would otherwise stay in force.
  Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
}

void handOverMission(const LevelInfo& mission) {
  // Copies the pointer, not the list, so the refill below reaches current holders.
  AnimalCountList targets = SniperMode::Constants::SelectedAnimals;
  if (!targets) targets = std::make_shared<std::vector<AnimalCount>>();
  *targets = mission.AnimalToKill;
  handOverMission(briefOf(mission), std::move(targets));
}

}  // namespace game
