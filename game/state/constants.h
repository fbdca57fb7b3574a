// The shared game state: class-wide fields that carry the player's choices from scene to scene.
// Nothing saves them; they hold their initial values when the application starts and keep the
// last value written for the rest of the run (never reset between missions).
//
//   SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;  // current game
//   Constants::scenetoload = 2;                                   // classic flow and ride template
//
// reset() restores the initial values; test fixtures only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_wide_state.h"
#include "engine/core/math.h"
#include "game/state/enums.h"
#include "game/state/records.h"
#include "game/state/saved_keys.h"

namespace game {

// The fields both twins have, in one place; each twin is its own instantiation, so the two
// never share a value.
template <class Mode, Mode kInitialMode>
struct SharedGameState {
  static inline Mode CurrentSelectedMode = kInitialMode;
  static inline int EnemyCounterThis = 0;  // lowered as animals leave play; nothing reads it
  static inline int currentMap = 0;
  static inline int currentlevel = 1;  // 1-based story mission number
  static inline int TotalKills = 0;
  static inline int EnemyCounter = 0;
  static inline bool death = false;
  static inline int scenetoload = 0;  // build index the overlay manager's SceneToLoad loads
  static inline int currentcar = 0;   // weapon card shown in the shop; chosen bike in the ride
  static inline engine::Vec3 respawnpos{0.0f};
  static inline engine::Vec3 respawnrot{0.0f};
  static inline bool respawntriggered = false;
  static inline int Levellife = 0;
  static inline bool oncefall = false;
  static inline int reward = 300;  // cash per cleared template level
  static inline bool accel = false;
  static inline bool brake = false;
  static inline bool steerright = false;
  static inline bool steerleft = false;
  static inline std::optional<std::vector<float>> leveltime;  // none: no level is timed
  static inline float bikespeed = 0.0f;
  static inline bool hurdle = false;
  static inline bool wheeling = false;
  static inline int checkpointcounter = 0;
  static inline int currentskin = 0;
  static inline bool treefall = false;
  static inline bool play = false;

  static void reset() {
    CurrentSelectedMode = kInitialMode;
    EnemyCounterThis = 0;
    currentMap = 0;
    currentlevel = 1;
    TotalKills = 0;
    EnemyCounter = 0;
    death = false;
    scenetoload = 0;
    currentcar = 0;
    respawnpos = engine::Vec3{0.0f};
    respawnrot = engine::Vec3{0.0f};
    respawntriggered = false;
    Levellife = 0;
    oncefall = false;
    reward = 300;
    accel = brake = steerright = steerleft = false;
    leveltime.reset();
    bikespeed = 0.0f;
    hurdle = wheeling = false;
    checkpointcounter = 0;
    currentskin = 0;
    treefall = false;
    play = false;
  }
};

}  // namespace game

namespace SniperMode {

// The current hunting game's shared state.
struct Constants : game::SharedGameState<GamePlayMode, GamePlayMode::FreeHunting> {
  // Name of the preference key holding the story unlock count.
  static inline std::string Key_LevelLock{game::keys::kUnlockLevel};
  static inline std::string Key_AnimalSelection{game::keys::kAnimalSelection};  // no reader
  // Kill targets of the mission about to be played (a shared list, see AnimalCountList).
  static inline AnimalCountList SelectedAnimals = std::make_shared<std::vector<AnimalCount>>();

  static void reset() {
    SharedGameState::reset();
    Key_LevelLock = game::keys::kUnlockLevel;
    Key_AnimalSelection = game::keys::kAnimalSelection;
    SelectedAnimals = std::make_shared<std::vector<AnimalCount>>();
  }
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

}  // namespace SniperMode

// The older flows' shared state (classic hunting flow, stunt-ride template, and the animals'
// flight reaction of the current game).
struct Constants : game::SharedGameState<GamePlayMode, GamePlayMode::Story> {};

inline const bool kConstantsResetRegistered = engine::registerReset(&Constants::reset);
