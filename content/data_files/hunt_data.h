// The hunt build's designer data, read and checked at start-up from the content folder:
//
//   data/animals.json   one entry per species: its template path, how it moves, its speeds,
//                       hit points, hit-zone size and animation clip lengths
//   data/missions.json  the story missions in order: number, name, scene, time limit,
//                       objective lines, kill targets and the animal total they add up to
//
//   content::HuntData data = content::loadHuntData(contentDir / "data", sceneNames);
//   loader.LevelMng = data.catalogue;          // the mission catalogue every screen shares
//
// A file that cannot be read, is not JSON or breaks a rule throws content::DataError
// ("missions.json: /missions/2/time: must be a positive number"). Unknown fields are refused
// too, so a misspelt field never falls back to a default unnoticed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/state/enums.h"
#include "game/state/records.h"

namespace content {

inline constexpr std::string_view kAnimalsFile = "animals.json";
inline constexpr std::string_view kMissionsFile = "missions.json";

// Seconds from an animal's death to its removal (the animal component's rule): a death clip
// must end before it, or the kill is never tallied.
inline constexpr double kBodyRemovedAfter = 4.0;

enum class Movement { Ground, Flying };

// Animation clip (or, for the lion, animator state) lengths in seconds at speed 1.
struct ClipLengths {
  double idle = 1.0;    // "Idle1"
  double walk = 1.0;    // "Walk"
  double run = 1.0;     // "Run"
  double death = 1.0;   // "Death"
  double attack = 0.0;  // "Attack"; predators only (0: none)
};

struct Species {
  Animals type = Animals::STAG;
  std::string templatePath;  // "Animals/Stag"
  Movement movement = Movement::Ground;
  bool predator = false;     // ground only: charges the player when alarmed
  bool loopsRoute = true;    // ground only: walks its route round and round, or once and away
  float speed = 1.0f;        // metres per second: walking pace on the ground, flight speed
  float turnSpeed = 120.0f;  // ground only: degrees per second
  int hitPoints = 100;
  engine::Vec3 body{1.0f};  // hit-zone box: width, height, length in metres
  ClipLengths clips;
};

struct HuntData {
  std::vector<Species> species;                   // in file order
  std::shared_ptr<const LevelManager> catalogue;  // Animalslist in species order, Levels in order
};

// Parsers of one file's text; `scenes` are the scene names a mission may name.
std::vector<Species> parseAnimals(std::string_view text);
std::vector<LevelInfo> parseMissions(std::string_view text, const std::vector<Species>& species,
                                     const std::vector<std::string>& scenes);

// Reads both files from `dataDir` (animals first: missions name its species).
HuntData loadHuntData(const std::filesystem::path& dataDir, const std::vector<std::string>& scenes);

}  // namespace content
