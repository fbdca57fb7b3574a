// The story mission hand-over: what a mission scene reads of the mission about to be played.
// Choosing a mission in the mission list and the outcome screen's "next mission" both go
// through here, so the two can never hand over different fields.
//
//   game::handOverMission(game::briefOf(mission), button.typeofAnimal);  // the mission list
//   game::handOverMission(nextMission);                                  // next mission
//
// Written: DragonCounter::totalanimals, GUI_Controller::time_Limit, hint and SceneToLoad,
// SniperMode::Constants::SelectedAnimals and CurrentSelectedMode (Story), HandedOver::wind. The
// mission number (Constants::currentlevel) is the caller's: the mission list's SelectLevel stores
// it, the outcome screen raises it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/class_wide_state.h"
#include "game/state/records.h"

namespace game {

// One mission as its scene sees it.
struct MissionBrief {
  std::string sceneName;
  std::string objective;  // every line followed by "\n"
  int timeLimit = 0;      // seconds
  int animalTotal = 0;    // sum of the kill targets' counts
  MissionWind wind;       // still air unless the mission has a wind
};

// What the hand-over carries beside the fields of the shared state and the mission controller.
struct HandedOver {
  static inline MissionWind wind;  // the mission scene's SceneWind blows it; still air at first
  static void reset() { wind = {}; }
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

// Every line followed by "\n", the last one too; no lines give "".
std::string objectiveText(const std::vector<std::string>& lines);
int animalTotal(const std::vector<AnimalCount>& targets);
MissionBrief briefOf(const LevelInfo& mission);

// Hands `brief` over; `targets` itself (not a copy) becomes the shared kill-target list.
void handOverMission(const MissionBrief& brief, AnimalCountList targets);
// Refills the list the shared game state holds now (in place: whoever still holds it sees the
// new targets) with the mission's targets, then hands the mission over as above.
void handOverMission(const LevelInfo& mission);

}  // namespace game
