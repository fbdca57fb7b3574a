/*
 * Reads the hunt build's data files into one HuntData and stops with a DataError at the first
 * value out of place. loadHuntData parses the animals first, because parseMissions looks up each
 * target's species in that list and checks it against the scenes passed in. Small readers each
 * take a checked Field and return a plain value or struct. Rules that span entries, such as unique
 * mission names, compare a new entry with those already accepted.
 */
#include "content/data_files/hunt_data.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "content/data_files/checked_json.h"
#include "content/data_files/data_error.h"

namespace content {
namespace {

using checked::Field;

// The unlock count stops at 49, so a 51st mission could never be opened.
constexpr int kMostMissions = kStoryMissions;
// A mission's clock in seconds: an hour is the longest a designer could mean.
constexpr int kMostSeconds = 60 * 60;
constexpr int kMostPerTarget = 1000;
constexpr int kMostHitPoints = 1000000;
constexpr std::string_view kTemplateFolder = "Animals/";
constexpr double kSlowestAnimal = 0.05;  // metres per second, walking or flying
constexpr double kFastestAnimal = 50.0;
constexpr double kSlowestTurn = 1.0;  // degrees per second
constexpr double kFastestTurn = 3600.0;
constexpr double kSmallestBody = 0.05;  // metres, each side of the hit-zone box
constexpr double kLargestBody = 20.0;
// A mission's wind, metres per second: past a gale a shot goes nowhere near the cross-hair.
constexpr double kStrongestWind = 15.0;

// --- animals.json ------------------------------------------------------------------------------

Animals speciesType(const Field& field) {
  const std::optional<Animals> type = animalsFromString(field.string());
  if (!type) field.fail("must be one of STAG, LION, TIGER, EAGLE, DUCK, RABBIT");
  return *type;
}

Movement movementOf(const Field& field) {
  const std::string word = field.string();
  if (word == "ground") return Movement::Ground;
  if (word == "flying") return Movement::Flying;
  // fail() does not return, so no value is needed after it. A third kind of movement would need a
  // branch here, in readSpecies and in checkCanSpawn.
  field.fail("must be \"ground\" or \"flying\"");
}

bool loopsRoute(const Field& field) {
  const std::string word = field.string();
  if (word == "loop") return true;
  if (word == "once") return false;
  field.fail("must be \"loop\" or \"once\"");
}

engine::Vec3 bodySize(const Field& field) {
  // An empty list is let through so that it meets the message below, which says what the three
  // sizes are, rather than a bare "must not be empty".
  const std::vector<Field> sizes = field.list(true);
  if (sizes.size() != 3) field.fail("must be a list of 3 sizes in metres: width, height, length");
  auto side = [&](int i) {
    return static_cast<float>(sizes[i].within(kSmallestBody, kLargestBody));
  };
  // Braces evaluate left to right, so the width is checked first. For [0.4, 0, 1] the 0.4 passes,
  // then the list's element 1 fails with "must be a positive number", as zero is stopped before
  // the range is considered.
  return {side(0), side(1), side(2)};
}

// The movement decides which other members are allowed, so it is read before the unknown-field
// check. A bad type, template or movement is therefore reported ahead of a misspelt field.
Species readSpecies(const Field& field) {
  field.expectObject();
  Species species;
  species.type = speciesType(field["type"]);
  species.templatePath = field["template"].text();
  // The second test refuses the bare folder: "Animals/" alone fails, "Animals/Stag" passes.
  if (!species.templatePath.starts_with(kTemplateFolder) ||
      species.templatePath.size() == kTemplateFolder.size()) {
    field["template"].fail("must be a template path under \"Animals/\"");
  }
  species.movement = movementOf(field["movement"]);
  if (species.movement == Movement::Ground) {
    // Predator, route and turn speed belong to ground animals only. A flier that gives one of them
    // is refused, and its Species keeps the defaults for those fields.
    field.allowOnly({"type", "template", "movement", "predator", "route", "speed", "turnSpeed",
                     "hitPoints", "body"});
    species.predator = field["predator"].boolean();
    species.loopsRoute = loopsRoute(field["route"]);
    species.turnSpeed = static_cast<float>(field["turnSpeed"].within(kSlowestTurn, kFastestTurn));
  } else {
    // A bird follows its flight path's curve and ignores an alarm once on it.
    field.allowOnly({"type", "template", "movement", "speed", "hitPoints", "body"});
  }
  species.speed = static_cast<float>(field["speed"].within(kSlowestAnimal, kFastestAnimal));
  species.hitPoints = field["hitPoints"].count(kMostHitPoints);
  species.body = bodySize(field["body"]);
  return species;
}

// --- missions.json -----------------------------------------------------------------------------

// The loader puts a ground animal on one of the scene's routes and a flier on one of its
// flight paths: a species with nowhere to go on the scene would never be met.
void checkCanSpawn(const Field& name, const Species& species, const MissionScene& scene) {
  const std::string type = toString(species.type);
  // The movement comes from the animals.json entry, not from the species name, so changing it
  // there can make an existing mission fail here. The refusal is placed on the target's species,
  // not on the mission's scene.
  if (species.movement == Movement::Ground && !scene.patrolRoutes) {
    name.fail(type + " walks patrol routes and " + checked::inQuotes(scene.name) + " has none");
  }
  if (species.movement == Movement::Flying && !scene.flightPaths) {
    name.fail(type + " flies flight paths and " + checked::inQuotes(scene.name) + " has none");
  }
}

std::vector<AnimalCount> readTargets(const Field& field, const std::vector<Species>& species,
                                     const MissionScene& scene) {
  std::vector<AnimalCount> targets;
  for (const Field& entry : field.list(false)) {
    entry.allowOnly({"species", "count"});
    const Field name = entry["species"];
    const Animals type = speciesType(name);
    // A valid species name is not enough: animals.json may leave that species out, and then there
    // is no movement to check against the scene.
    const auto known = std::find_if(species.begin(), species.end(),
                                    [type](const Species& s) { return s.type == type; });
    if (known == species.end()) name.fail(toString(type) + " has no entry in animals.json");
    checkCanSpawn(name, *known, scene);
    // Two targets of one species can never both equal the one tally: the mission could
    // never be cleared.
    for (const AnimalCount& earlier : targets) {
      if (earlier.AnimalType == type) name.fail(toString(type) + " is already a target");
    }
    targets.push_back({type, entry["count"].count(kMostPerTarget)});
  }
  return targets;
}

std::vector<std::string> readObjective(const Field& field) {
  std::vector<std::string> lines;
  // An empty list is accepted, and so are empty strings, which keep their place as blank lines.
  for (const Field& line : field.list(true)) lines.push_back(line.string());
  return lines;
}

// Absent: still air.
MissionWind readWind(const Field& mission) {
  // Only an absent member means still air. A "wind" of null counts as present and fails for not
  // being an object.
  if (!mission.has("wind")) return {};
  const Field field = mission["wind"];
  field.expectObject();
  field.allowOnly({"speed", "direction", "gust"});
  MissionWind wind;
  // Read with number() because 0 is a valid speed. Once a wind is given, its speed and direction
  // are required; only the gust may be left out.
  wind.speed = static_cast<float>(field["speed"].number(0.0, kStrongestWind));
  wind.direction = static_cast<float>(field["direction"].number(0.0, 360.0));
  // No "gust": a steady wind.
  if (field.has("gust")) wind.gust = static_cast<float>(field["gust"].number(0.0, 1.0));
  return wind;
}

LevelInfo readMission(const Field& field, int number, const std::vector<Species>& species,
                      const std::vector<MissionScene>& scenes) {
  // The time of day and weather are allowed here but read by parseMissions from the same entry. A
  // new mission member has to be added to this list, or missions that use it are refused.
  field.allowOnly({"number", "name", "scene", "time", "objective", "targets", "animalTotal",
                   "timeOfDay", "weather", "wind"});
  // `number` is the entry's place in the list counted from 1, so inserting, removing or swapping
  // missions means renumbering: a third entry numbered 4 fails with "must be 3".
  if (field["number"].count(kMostMissions) != number) {
    field["number"].fail("must be " + std::to_string(number) +
                         ": missions are numbered in order from 1");
  }
  LevelInfo mission;
  mission.Name = field["name"].text();
  mission.SceneName = field["scene"].text();
  // Names must match exactly. The scene found is also needed below, to check that the targets can
  // spawn on it.
  const auto scene = std::find_if(scenes.begin(), scenes.end(), [&](const MissionScene& s) {
    return s.name == mission.SceneName;
  });
  if (scene == scenes.end()) {
    field["scene"].fail(checked::inQuotes(mission.SceneName) +
                        " is not a mission scene of the hunt build");
  }
  mission.Time_Limit = field["time"].count(kMostSeconds);
  mission.Discriptions = readObjective(field["objective"]);
  mission.AnimalToKill = readTargets(field["targets"], species, *scene);
  // Targets of 3 and 2 need an "animalTotal" of 5, so a count edited in one place only is caught.
  // Species do not repeat and each count is capped at 1000, so the sum stays well within an int.
  int sum = 0;
  for (const AnimalCount& target : mission.AnimalToKill) sum += target.Counts;
  if (field["animalTotal"].count(kMostMissions * kMostPerTarget) != sum) {
    field["animalTotal"].fail("must be the sum of the target counts (" + std::to_string(sum) + ")");
  }
  mission.Wind = readWind(field);
  return mission;
}

}  // namespace

std::vector<Species> parseAnimals(std::string_view text) {
  const checked::Document document(text, kAnimalsFile);
  const Field root = document.root();
  root.allowOnly({"species"});
  std::vector<Species> species;
  for (const Field& entry : root["species"].list(false)) {
    Species next = readSpecies(entry);
    for (const Species& earlier : species) {
      // Types must be unique because readTargets takes the first entry that matches; a second one
      // would be ignored. The later entry is the one reported.
      if (earlier.type == next.type) entry["type"].fail(toString(next.type) + " is listed twice");
      if (earlier.templatePath == next.templatePath) {
        entry["template"].fail(checked::inQuotes(next.templatePath) + " belongs to " +
                               toString(earlier.type));
      }
    }
    species.push_back(std::move(next));
  }
  return species;
}

std::vector<LevelInfo> parseMissions(std::string_view text, const std::vector<Species>& species,
                                     const std::vector<MissionScene>& scenes,
                                     std::vector<SkyChoice>* skies) {
  const checked::Document document(text, kMissionsFile);
  const Field root = document.root();
  root.allowOnly({"missions"});
  const Field list = root["missions"];
  const std::vector<Field> entries = list.list(false);
  // Checked before any entry is read, so a list that is too long gets this message rather than an
  // error about the number of its first surplus entry.
  if (entries.size() > static_cast<std::size_t>(kMostMissions)) {
    list.fail("must hold at most " + std::to_string(kMostMissions) +
              " missions: the unlock count stops at 49");
  }
  std::vector<LevelInfo> missions;
  for (const Field& entry : entries) {
    // The missions accepted so far, plus one, give the number this entry must carry: 1 for the
    // first.
    LevelInfo next = readMission(entry, static_cast<int>(missions.size()) + 1, species, scenes);
    // The mission list and the hunter's log tell missions apart by name.
    for (std::size_t i = 0; i < missions.size(); ++i) {
      if (missions[i].Name == next.Name) {
        entry["name"].fail(checked::inQuotes(next.Name) + " is the name of mission " +
                           std::to_string(i + 1));
      }
    }
    missions.push_back(std::move(next));
    // Read even when the caller passes no `skies`, so a bad sky is refused either way. Each sky is
    // added right after its mission; given an empty vector, skies[i] belongs to missions[i].
    const SkyChoice sky = readSky(entry);
    if (skies) skies->push_back(sky);
  }
  return missions;
}

HuntData loadHuntData(const std::filesystem::path& dataDir,
                      const std::vector<MissionScene>& scenes) {
  HuntData data;
  // Has to come before the missions, which are checked against this list.
  data.species = parseAnimals(checked::readFile(dataDir / kAnimalsFile, kAnimalsFile));
  auto catalogue = std::make_shared<LevelManager>();
  for (const Species& species : data.species) {
    // Keeps the order of animals.json, so the catalogue's list and data.species line up index by
    // index.
    catalogue->Animalslist.push_back({species.type, species.templatePath});
  }
  // Also fills data.missionSkies, one for each mission. If an entry fails, the half-filled vector
  // goes away with `data`, and the caller never sees it.
  catalogue->Levels = parseMissions(checked::readFile(dataDir / kMissionsFile, kMissionsFile),
                                    data.species, scenes, &data.missionSkies);
  data.catalogue = std::move(catalogue);
  data.weapons = parseWeapons(checked::readFile(dataDir / kWeaponsFile, kWeaponsFile));
  data.web = parseWeb(checked::readFile(dataDir / kWebFile, kWebFile));
  data.hints = parseHints(checked::readFile(dataDir / kHintsFile, kHintsFile));
  // One read serves both parsers. parseFreeModes runs first and is the one that refuses unknown
  // top-level members; parseFreeHuntingSky looks only at its own scene, so it relies on that check
  // when both are used here.
  const std::string freeModes = checked::readFile(dataDir / kFreeModesFile, kFreeModesFile);
  data.freeModes = parseFreeModes(freeModes);
  data.freeHuntingSky = parseFreeHuntingSky(freeModes);
  return data;
}

}  // namespace content
