// The small records several subsystems share: kill targets, species templates, the spawn wave,
// the mission catalogue, mission-button pictures and weapon cards. Plain data filled by scene
// builders and content loaders; no operations.
//
// Templates are resource paths (engine.instantiate(path)); scene objects are engine::Ref, so a
// record that outlives its scene reads them as empty instead of dangling. Sprites are names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/state/enums.h"
#include "kits/spline/spline_path.h"

// One kill target or one kill tally (value record).
struct AnimalCount {
  Animals AnimalType = Animals::STAG;
  int Counts = 0;
};

// A list of kill targets handed around by reference: the mission list hands its button's own
// list to the shared game state, and the next-mission step refills whatever list it holds.
using AnimalCountList = std::shared_ptr<std::vector<AnimalCount>>;

// One species a mission scene can spawn (value record; the name is spelled so).
struct AnimalLilst {
  Animals AnimalType = Animals::STAG;
  std::string PreafbObj;  // template path of the animal, carrying its animal component
};

// The spawn set-up of a mission scene; the mission loader names it LevelLoader::Wave.
struct Wave {
  std::vector<engine::Ref<kit::SplinePath>> FlyPaths;        // a flying animal gets one at random
  std::vector<engine::Ref<engine::GameObject>> GroundPaths;  // each: parent of one route's points
  int count = 0;         // copy of the mission's animal total, taken when the loader is created
  int ActiveAtOnce = 0;  // animals spawned when the mission starts
};

// The wind a mission is played in; the default is still air.
struct MissionWind {
  float speed = 0.0f;      // metres per second
  float direction = 0.0f;  // degrees the wind blows towards, clockwise from +Z seen from above
  float gust = 0.0f;       // 0..1: share of the speed the gusts vary it by
};

// The mission catalogue of the current game (a data asset).
struct LevelManager {
  // One story mission.
  struct LevelInfo {
    std::string Name;
    std::vector<std::string> Discriptions;  // objective lines, shown each followed by "\n"
    std::string SceneName;
    std::vector<AnimalCount> AnimalToKill;
    int Time_Limit = 0;  // seconds
    MissionWind Wind;
  };

  std::vector<AnimalLilst> Animalslist;  // every species the missions know
  std::vector<LevelInfo> Levels;         // in order; position + 1 is the mission number
};

using LevelInfo = LevelManager::LevelInfo;

// The pictures of a mission button.
struct LevelMode {
  Animals Type = Animals::STAG;
  std::string Locked;
  std::string UnLocked;
  std::string Selected;
};

// One weapon card of the weapon shop.
struct ObjectProperties {
  std::string Name;  // the texts shown on the card
  std::string Zoom;
  std::string Power;
  std::string Capacity;
  std::string Stability;
  int Price = 0;                                  // cash
  engine::Ref<engine::GameObject> Obj;            // the weapon model
  engine::Ref<engine::GameObject> ObjButtons;     // its buttons
  engine::Ref<engine::GameObject> PropertiesGUI;  // its text panel
};
