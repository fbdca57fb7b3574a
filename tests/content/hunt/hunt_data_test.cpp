/*
 * Checks that the hunt build's JSON files turn into the right game data and that bad ones are
 * refused with an exact message: file, JSON pointer and rule. Small valid documents are the base;
 * broken() changes one value in a copy and refusal() turns the thrown DataError into text to
 * compare. Animals are parsed before missions, because targets are checked against the species
 * list and the scene table. The later tests go through real folders, first with spoiled files and
 * then with the shipped story, whose rise in difficulty is measured.
 */
#include "content/data_files/hunt_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/builds.h"
#include "content/data_files/data_error.h"
#include "content/hunt/hunt_build.h"
#include "engine/core/engine.h"

namespace {

using json = nlohmann::json;

const std::filesystem::path kContentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
// The two flags say whether a scene has patrol routes and flight paths, in that order. Bare Hill
// lacks the first and Empty Sky the second, so each can refuse one kind of animal: walkers have no
// place on Bare Hill, fliers none in Empty Sky.
const std::vector<content::MissionScene> kScenes = {{"Pine Forest", true, true},
                                                    {"Savanna", true, true},
                                                    {"Bare Hill", false, true},
                                                    {"Empty Sky", true, false}};

// Two walkers and a flier. The eagle has no predator, route or turnSpeed, and must not have them:
// a route on a flying species is an unknown field. TIGER, DUCK and RABBIT are valid types left
// without an entry, which the missions table uses.
json validAnimals() {
  return json::parse(R"({"species": [
    {"type": "STAG", "template": "Animals/Stag", "movement": "ground", "predator": false,
     "route": "loop", "speed": 1.5, "turnSpeed": 120, "hitPoints": 100, "body": [0.6, 1.3, 1.8]},
    {"type": "LION", "template": "Animals/Lion", "movement": "ground", "predator": true,
     "route": "once", "speed": 1.4, "turnSpeed": 100, "hitPoints": 250, "body": [0.8, 1.1, 2]},
    {"type": "EAGLE", "template": "Animals/Eagle", "movement": "flying", "speed": 6,
     "hitPoints": 40, "body": [1.8, 0.3, 0.8]}]})");
}

// animalTotal has to equal the sum of the counts: 2 stags and 1 lion make 3. The second mission
// shows that an objective may be an empty list, and neither mission has a wind.
json validMissions() {
  return json::parse(R"({"missions": [
    {"number": 1, "name": "Dawn", "scene": "Pine Forest", "timeOfDay": "dawn", "weather": "fog",
     "time": 150,
     "objective": ["Hunt 2 stags", "and a lion."],
     "targets": [{"species": "STAG", "count": 2}, {"species": "LION", "count": 1}],
     "animalTotal": 3},
    {"number": 2, "name": "Sky", "scene": "Savanna", "timeOfDay": "night", "weather": "snow",
     "time": 90, "objective": [],
     "targets": [{"species": "EAGLE", "count": 1}], "animalTotal": 1}]})");
}

// Hunter gives its own windFactor and Marksman leaves it out, so given value and default can both
// be checked.
json validWeapons() {
  return json::parse(R"({
    "sniperRifles": [
      {"name": "Hunter", "price": 0, "zoom": "3 levels", "stability": "Steady",
       "scopeFieldsOfView": [24, 14, 9], "damage": 60, "fireRate": 0.8, "magazineSize": 5,
       "reloadTime": 2.5, "muzzleSpeed": 800, "windFactor": 0.05},
      {"name": "Marksman", "price": 1200, "zoom": "2 levels", "stability": "Firm",
       "scopeFieldsOfView": [20, 12], "damage": 95, "fireRate": 0.7, "magazineSize": 4,
       "reloadTime": 3, "muzzleSpeed": 850}],
    "assaultRifles": [
      {"name": "Scout", "price": 0, "zoom": "Iron sights", "stability": "Light", "damage": 25,
       "rounds": 240, "fireInterval": 0.12, "range": 120}]})");
}

// One address is http and the others are https, as both schemes are accepted.
json validWeb() {
  return json::parse(R"({"privacyPolicyPage": "https://example.org/privacy",
    "gameStorePage": "https://example.org/game", "developerStorePage": "http://example.org/dev"})");
}

// parseMissions needs this list to check its targets, so the mission tests start from it.
std::vector<content::Species> parsedAnimals() {
  return content::parseAnimals(validAnimals().dump());
}

// The message a parse throws, or nothing when it succeeds.
template <class Parse>
std::optional<std::string> refusal(Parse parse) {
  try {
    parse();
  } catch (const content::DataError& error) {
    return error.what();
  }
  // An accepted document gives nullopt, which equals no expected message, so a rule that has
  // stopped working fails its case.
  return std::nullopt;
}

// One broken variant of a valid file: the value at `pointer` replaced (or removed when
// `value` is null) and the exact message it must be refused with.
struct Broken {
  const char* pointer;
  // As null stands for removal, a case cannot put a JSON null into the file.
  json value;
  // Compared in full, so a reworded message in a parser needs the same change in these tables.
  const char* message;
};

// Takes the document by value: the caller's copy stays valid and can serve the next case.
json broken(json document, const Broken& change) {
  const json::json_pointer at(change.pointer);
  if (change.value.is_null()) {
    // A removal has to name a member of an object, as it is erased by key: "/missions/0/weather"
    // splits into the object at "/missions/0" and the key "weather".
    document[at.parent_pointer()].erase(at.back());
  } else {
    // Adds the member when it is not there yet, which is how the unknown field cases get their
    // extra names.
    document[at] = change.value;
  }
  return document;
}

TEST(HuntDataTest, ValidFilesBecomeTheCatalogueInFileOrder) {
  const auto species = parsedAnimals();
  ASSERT_EQ(species.size(), 3u);
  EXPECT_EQ(species[1].templatePath, "Animals/Lion");
  EXPECT_TRUE(species[1].predator);
  EXPECT_FALSE(species[1].loopsRoute);
  EXPECT_EQ(species[2].movement, content::Movement::Flying);

  // Skies come back through a separate list with one entry for each mission, in the same order, so
  // one index serves both.
  std::vector<content::SkyChoice> skies;
  const auto missions = content::parseMissions(validMissions().dump(), species, kScenes, &skies);
  ASSERT_EQ(missions.size(), 2u);
  ASSERT_EQ(skies.size(), 2u);
  EXPECT_EQ(skies[0].time, content::TimeOfDay::Dawn);
  EXPECT_EQ(skies[0].weather, engine::Weather::Fog);
  EXPECT_EQ(skies[1].time, content::TimeOfDay::Night);
  EXPECT_EQ(skies[1].weather, engine::Weather::Snow);
  const LevelInfo& first = missions[0];
  EXPECT_EQ(first.SceneName, "Pine Forest");
  EXPECT_EQ(first.Time_Limit, 150);
  // The lines of the objective stay separate and in order; they are not joined into one text.
  EXPECT_EQ(first.Discriptions, (std::vector<std::string>{"Hunt 2 stags", "and a lion."}));
  ASSERT_EQ(first.AnimalToKill.size(), 2u);
  EXPECT_EQ(first.AnimalToKill[0].AnimalType, Animals::STAG);
  EXPECT_EQ(first.AnimalToKill[1].Counts, 1);
  EXPECT_TRUE(missions[1].Discriptions.empty());
}

TEST(HuntDataTest, BrokenAnimalsFilesAreRefusedWithTheirPlace) {
  // Index 0 is the stag and 2 the eagle. The checks have an order that the messages show: a speed
  // of 0 is refused as not positive, while 1e-300 is positive and gets as far as the range from
  // 0.05 to 50. A duplicate type or template is reported at the later entry, here the eagle, not
  // at the stag it copies.
  const std::vector<Broken> table = {
      // Clip lengths come from the model files now; a stale file is told so, not half read.
      {"/species/0/clips", json::object({{"Death", 2.0}}),
       "animals.json: /species/0/clips: unknown field"},
      {"/species/2/type", "STAG", "animals.json: /species/2/type: STAG is listed twice"},
      {"/species/2/type", "WOLF",
       "animals.json: /species/2/type: must be one of STAG, LION, TIGER, EAGLE, DUCK, RABBIT"},
      {"/species/2/template", "Animals/Stag",
       "animals.json: /species/2/template: \"Animals/Stag\" belongs to STAG"},
      {"/species/0/template", "Menus/Stag",
       "animals.json: /species/0/template: must be a template path under \"Animals/\""},
      {"/species/0/movement", "swimming",
       "animals.json: /species/0/movement: must be \"ground\" or \"flying\""},
      {"/species/2/route", "loop", "animals.json: /species/2/route: unknown field"},
      {"/species/0/turnSpeed", nullptr, "animals.json: /species/0/turnSpeed: is missing"},
      {"/species/0/predator", "no", "animals.json: /species/0/predator: must be true or false"},
      {"/species/0/speed", 0, "animals.json: /species/0/speed: must be a positive number"},
      {"/species/0/hitPoints", 2.5, "animals.json: /species/0/hitPoints: must be a whole number"},
      {"/species/0/body", json::array({1, 2}),
       "animals.json: /species/0/body: must be a list of 3 sizes in metres: width, height, length"},
      {"/species/0/body/1", -1, "animals.json: /species/0/body/1: must be a positive number"},
      {"/species", json::array(), "animals.json: /species: must not be empty"},
      // Figures far outside play: an animal no bullet can miss, or one that never moves.
      {"/species/0/body/0", 1e30, "animals.json: /species/0/body/0: must be between 0.05 and 20"},
      {"/species/0/speed", 1e-300, "animals.json: /species/0/speed: must be between 0.05 and 50"},
      {"/species/2/speed", 1e300, "animals.json: /species/2/speed: must be between 0.05 and 50"},
      {"/species/0/turnSpeed", 1e300,
       "animals.json: /species/0/turnSpeed: must be between 1 and 3600"},
  };
  for (const Broken& change : table) {
    // Each case starts from a newly built valid document, so exactly one thing is wrong in it and
    // the message can only come from that change.
    const std::string text = broken(validAnimals(), change).dump();
    EXPECT_EQ(refusal([&] { content::parseAnimals(text); }), change.message) << change.pointer;
  }
}

TEST(HuntDataTest, BrokenMissionsFilesAreRefusedWithTheirPlace) {
  // Some cases depend on which rule is applied first. A count of 0 also breaks the sum in
  // animalTotal, yet the count itself is reported. Making the lion target a second STAG leaves the
  // sum at 3, so only the repeated species is wrong. DUCK is a known type, so it is refused for
  // having no entry in animals.json and not for its name.
  const std::vector<Broken> table = {
      {"/missions/1/time", -5, "missions.json: /missions/1/time: must be a positive number"},
      {"/missions/1/time", "soon", "missions.json: /missions/1/time: must be a positive number"},
      {"/missions/0/time", 90.5, "missions.json: /missions/0/time: must be a whole number"},
      {"/missions/0/time", 100000, "missions.json: /missions/0/time: must be at most 3600"},
      {"/missions/0/scene", nullptr, "missions.json: /missions/0/scene: is missing"},
      {"/missions/0/scene", "Pine Forst",
       "missions.json: /missions/0/scene: \"Pine Forst\" is not a mission scene of the hunt "
       "build"},
      {"/missions/1/number", 3,
       "missions.json: /missions/1/number: must be 2: missions are numbered in order from 1"},
      {"/missions/0/name", "", "missions.json: /missions/0/name: must not be empty"},
      {"/missions/0/objective", "Hunt", "missions.json: /missions/0/objective: must be a list"},
      {"/missions/0/objective/1", 7, "missions.json: /missions/0/objective/1: must be a string"},
      {"/missions/0/targets", json::array(),
       "missions.json: /missions/0/targets: must not be empty"},
      {"/missions/0/targets/0/species", "DUCK",
       "missions.json: /missions/0/targets/0/species: DUCK has no entry in animals.json"},
      // The loader would have nowhere to put the animal: the target could never be met.
      {"/missions/0/scene", "Bare Hill",
       "missions.json: /missions/0/targets/0/species: STAG walks patrol routes and \"Bare Hill\" "
       "has none"},
      {"/missions/1/scene", "Empty Sky",
       "missions.json: /missions/1/targets/0/species: EAGLE flies flight paths and \"Empty Sky\" "
       "has none"},
      {"/missions/1/name", "Dawn",
       "missions.json: /missions/1/name: \"Dawn\" is the name of mission 1"},
      // Two targets of one species could never both be met: the mission could not be cleared.
      {"/missions/0/targets/1/species", "STAG",
       "missions.json: /missions/0/targets/1/species: STAG is already a target"},
      {"/missions/0/targets/0/count", 0,
       "missions.json: /missions/0/targets/0/count: must be a positive number"},
      {"/missions/0/animalTotal", 9,
       "missions.json: /missions/0/animalTotal: must be the sum of the target counts (3)"},
      {"/missions/0/tiem", 5, "missions.json: /missions/0/tiem: unknown field"},
      {"/missions/0/timeOfDay", "noon",
       "missions.json: /missions/0/timeOfDay: must be one of \"dawn\", \"day\", \"dusk\", "
       "\"night\""},
      {"/missions/1/timeOfDay", 0.7, "missions.json: /missions/1/timeOfDay: must be a string"},
      {"/missions/1/weather", "hail",
       "missions.json: /missions/1/weather: must be one of \"clear\", \"overcast\", \"fog\", "
       "\"rain\", \"snow\""},
      {"/missions/0/weather", nullptr, "missions.json: /missions/0/weather: is missing"},
      {"/missions", json::object(), "missions.json: /missions: must be a list"},
  };
  // Parsed once and shared by all cases, since only the missions document is changed.
  const auto species = parsedAnimals();
  for (const Broken& change : table) {
    const std::string text = broken(validMissions(), change).dump();
    EXPECT_EQ(refusal([&] { content::parseMissions(text, species, kScenes); }), change.message)
        << change.pointer;
  }
}

// The second mission in a gusty breeze; the first in still air.
json windyMissions() {
  json missions = validMissions();
  // Only the second mission gets a wind, so the first still shows what a mission without one is
  // given.
  missions["missions"][1]["wind"] = json::parse(R"({"speed": 6, "direction": 225, "gust": 0.3})");
  return missions;
}

TEST(HuntDataTest, AMissionsWindIsReadAndStillAirWithoutOne) {
  const auto missions = content::parseMissions(windyMissions().dump(), parsedAnimals(), kScenes);
  ASSERT_EQ(missions.size(), 2u);
  // A missing wind object is read as zeros, so code that uses the wind needs no special case for
  // still air.
  EXPECT_FLOAT_EQ(missions[0].Wind.speed, 0.0f);
  EXPECT_FLOAT_EQ(missions[0].Wind.gust, 0.0f);
  EXPECT_FLOAT_EQ(missions[1].Wind.speed, 6.0f);
  EXPECT_FLOAT_EQ(missions[1].Wind.direction, 225.0f);
  EXPECT_FLOAT_EQ(missions[1].Wind.gust, 0.3f);

  json steady = windyMissions();
  // gust is the one optional part of a wind and falls back to 0; speed and direction are required,
  // as the refusals in the next test show.
  steady["missions"][1]["wind"].erase("gust");
  steady["missions"][1]["wind"]["speed"] = 0;  // calm is a wind too
  const auto calm = content::parseMissions(steady.dump(), parsedAnimals(), kScenes);
  EXPECT_FLOAT_EQ(calm[1].Wind.gust, 0.0f);
  EXPECT_FLOAT_EQ(calm[1].Wind.speed, 0.0f);
}

TEST(HuntDataTest, BadWindsAreRefusedWithTheirPlace) {
  // All cases point at mission index 1, the one that has a wind. Both ends of a range are allowed,
  // so a speed of 0 is accepted while -1 and 15.5 are not. A text in place of a number gets the
  // same range message as a number outside it.
  const std::vector<Broken> table = {
      {"/missions/1/wind/speed", 15.5,
       "missions.json: /missions/1/wind/speed: must be a number from 0 to 15"},
      {"/missions/1/wind/speed", -1,
       "missions.json: /missions/1/wind/speed: must be a number from 0 to 15"},
      {"/missions/1/wind/speed", "strong",
       "missions.json: /missions/1/wind/speed: must be a number from 0 to 15"},
      {"/missions/1/wind/speed", nullptr, "missions.json: /missions/1/wind/speed: is missing"},
      {"/missions/1/wind/direction", 361,
       "missions.json: /missions/1/wind/direction: must be a number from 0 to 360"},
      {"/missions/1/wind/direction", nullptr,
       "missions.json: /missions/1/wind/direction: is missing"},
      {"/missions/1/wind/gust", 1.5,
       "missions.json: /missions/1/wind/gust: must be a number from 0 to 1"},
      {"/missions/1/wind/gusts", 0.2, "missions.json: /missions/1/wind/gusts: unknown field"},
      {"/missions/1/wind", 6, "missions.json: /missions/1/wind: must be an object"},
  };
  const auto species = parsedAnimals();
  for (const Broken& change : table) {
    const std::string text = broken(windyMissions(), change).dump();
    EXPECT_EQ(refusal([&] { content::parseMissions(text, species, kScenes); }), change.message)
        << change.pointer;
  }
}

TEST(HuntDataTest, WeaponsBecomeTheShopsAndTheMissionsListsInFileOrder) {
  const content::WeaponLists weapons = content::parseWeapons(validWeapons().dump());
  ASSERT_EQ(weapons.sniperRifles.size(), 2u);
  // The second rifle is the one examined, so a parser that mixed up the order or filled in the
  // first rifle's values would show.
  const content::SniperRifle& second = weapons.sniperRifles[1];
  EXPECT_EQ(second.card.name, "Marksman");
  EXPECT_EQ(second.card.price, 1200);
  // The exact comparison holds because 20 and 12 have exact float values; the wind shares below do
  // not and are compared with a tolerance.
  EXPECT_EQ(second.scopeFieldsOfView, (std::vector<float>{20.0f, 12.0f}));
  EXPECT_EQ(second.magazineSize, 4);
  EXPECT_FLOAT_EQ(second.windFactor, 0.1f);  // none given: the usual share
  EXPECT_FLOAT_EQ(weapons.sniperRifles[0].windFactor, 0.05f);
  ASSERT_EQ(weapons.assaultRifles.size(), 1u);
  EXPECT_EQ(weapons.assaultRifles[0].rounds, 240);
}

TEST(HuntDataTest, BrokenWeaponsWebAndHintsFilesAreRefusedWithTheirPlace) {
  json nineRifles = validWeapons();
  // Two rifles and seven copies make nine, one above the limit of eight. The copies also share a
  // name, so the expected message requires the count to be checked before the names.
  for (int i = 0; i < 7; ++i) nineRifles["sniperRifles"].push_back(nineRifles["sniperRifles"][1]);
  // Zero and tiny values take different paths, as with the animals: damage 0 is not positive,
  // while 1e-300 is positive but below the minimum of 1. Each zoom level must be narrower than the
  // one before, so 30 after 20 is refused. The first rifle's price of 0.5 fails as not whole
  // before the rule that it must be 0 comes into play.
  const std::vector<Broken> weapons = {
      {"/sniperRifles/0/price", 100,
       "weapons.json: /sniperRifles/0/price: must be 0: the first rifle is owned from the start"},
      {"/sniperRifles/1/price", -5,
       "weapons.json: /sniperRifles/1/price: must be a whole number from 0 to 1000000"},
      {"/assaultRifles/0/price", 0.5,
       "weapons.json: /assaultRifles/0/price: must be a whole number from 0 to 1000000"},
      {"/sniperRifles/1/scopeFieldsOfView/1", 30,
       "weapons.json: /sniperRifles/1/scopeFieldsOfView/1: must be narrower than the zoom level "
       "before it"},
      {"/sniperRifles/0/scopeFieldsOfView/0", 200,
       "weapons.json: /sniperRifles/0/scopeFieldsOfView/0: must be below 180 degrees"},
      {"/sniperRifles/1/scopeFieldsOfView", json::array(),
       "weapons.json: /sniperRifles/1/scopeFieldsOfView: must not be empty"},
      {"/sniperRifles/0/damage", 0,
       "weapons.json: /sniperRifles/0/damage: must be a positive number"},
      {"/sniperRifles/0/magazineSize", nullptr,
       "weapons.json: /sniperRifles/0/magazineSize: is missing"},
      {"/sniperRifles/0/rounds", 30, "weapons.json: /sniperRifles/0/rounds: unknown field"},
      {"/sniperRifles/1/windFactor", 1.2,
       "weapons.json: /sniperRifles/1/windFactor: must be a number from 0 to 1"},
      {"/sniperRifles/0/windFactor", -0.1,
       "weapons.json: /sniperRifles/0/windFactor: must be a number from 0 to 1"},
      {"/assaultRifles/0/name", "", "weapons.json: /assaultRifles/0/name: must not be empty"},
      {"/assaultRifles/0/fireInterval", "fast",
       "weapons.json: /assaultRifles/0/fireInterval: must be a positive number"},
      {"/assaultRifles", json::array(), "weapons.json: /assaultRifles: must not be empty"},
      {"/sniperRifles", nineRifles["sniperRifles"],
       "weapons.json: /sniperRifles: must hold at most 8 rifles"},
      // Figures that start a mission that can never be won.
      {"/sniperRifles/0/muzzleSpeed", 1e300,
       "weapons.json: /sniperRifles/0/muzzleSpeed: must be between 50 and 2000"},
      {"/sniperRifles/1/muzzleSpeed", 1e-300,
       "weapons.json: /sniperRifles/1/muzzleSpeed: must be between 50 and 2000"},
      {"/sniperRifles/0/fireRate", 1e-300,
       "weapons.json: /sniperRifles/0/fireRate: must be between 0.05 and 30"},
      {"/sniperRifles/0/reloadTime", 1e300,
       "weapons.json: /sniperRifles/0/reloadTime: must be between 0.05 and 60"},
      {"/sniperRifles/0/damage", 1e-300,
       "weapons.json: /sniperRifles/0/damage: must be between 1 and 10000"},
      {"/sniperRifles/0/scopeFieldsOfView/2", 1e-300,
       "weapons.json: /sniperRifles/0/scopeFieldsOfView/2: must be at least 0.1 degrees"},
      {"/assaultRifles/0/fireInterval", 1e300,
       "weapons.json: /assaultRifles/0/fireInterval: must be between 0.02 and 20"},
      {"/assaultRifles/0/range", 1e-300,
       "weapons.json: /assaultRifles/0/range: must be between 1 and 5000"},
  };
  for (const Broken& change : weapons) {
    const std::string text = broken(validWeapons(), change).dump();
    EXPECT_EQ(refusal([&] { content::parseWeapons(text); }), change.message) << change.pointer;
  }
  // The tail of each message gives the reason why the browser would not open the address: scheme,
  // spaces, no host or length. The long address has 200 * 1024 letters after its host, far above
  // the limit of 2048 characters.
  const std::vector<Broken> web = {
      {"/privacyPolicyPage", "ftp://example.org/privacy",
       "web.json: /privacyPolicyPage: the browser would not open it: only http and https "
       "addresses are opened"},
      {"/gameStorePage", "https://example.org/a game",
       "web.json: /gameStorePage: the browser would not open it: it contains spaces or control "
       "characters"},
      // What the device refuses is refused at start-up, not by a button that does nothing.
      {"/gameStorePage", "http://@",
       "web.json: /gameStorePage: the browser would not open it: it has no host"},
      {"/privacyPolicyPage", "https://example.org/" + std::string(200 * 1024, 'a'),
       "web.json: /privacyPolicyPage: the browser would not open it: it is longer than 2048 "
       "characters"},
      {"/developerStorePage", nullptr, "web.json: /developerStorePage: is missing"},
      {"/storePage", "https://example.org", "web.json: /storePage: unknown field"},
  };
  for (const Broken& change : web) {
    const std::string text = broken(validWeb(), change).dump();
    EXPECT_EQ(refusal([&] { content::parseWeb(text); }), change.message) << change.pointer;
  }
  // The splash draws one hint: with none it would never go on to the menu.
  EXPECT_EQ(refusal([] { content::parseHints(R"({"splashHints": []})"); }),
            "hints.json: /splashHints: must not be empty");
  // Each hint is checked too, and the place counts from 0: the empty second hint is
  // /splashHints/1.
  EXPECT_EQ(refusal([] { content::parseHints(R"({"splashHints": ["Aim low", ""]})"); }),
            "hints.json: /splashHints/1: must not be empty");
}

TEST(HuntDataTest, FreeModeObjectivesAreOneLineEachAndRefusedWithTheirPlace) {
  // One document feeds two parsers: parseFreeModes gives the objectives and parseFreeHuntingSky
  // the sky. The broken variants below are therefore split into two tables, each run through the
  // parser that has to refuse them.
  const json valid = json::parse(
      R"({"freeModes": {"freeHunting": "Hunt", "contractKilling": "Contract", "zombies": "Hold"},
          "freeHuntingScene": {"timeOfDay": "dusk", "weather": "rain"}})");
  const content::FreeModeObjectives lines = content::parseFreeModes(valid.dump());
  const content::SkyChoice sky = content::parseFreeHuntingSky(valid.dump());
  EXPECT_EQ(sky.time, content::TimeOfDay::Dusk);
  EXPECT_EQ(sky.weather, engine::Weather::Rain);
  // The parser ends each line with a newline, so "Hunt" in the file comes back as "Hunt\n".
  EXPECT_EQ(lines.freeHunting, "Hunt\n");
  EXPECT_EQ(lines.contractKilling, "Contract\n");
  EXPECT_EQ(lines.zombies, "Hold\n");
  const std::vector<Broken> changes = {
      {"/freeModes/zombies", nullptr, "free_modes.json: /freeModes/zombies: is missing"},
      {"/freeModes/freeHunting", "", "free_modes.json: /freeModes/freeHunting: must not be empty"},
      {"/freeModes/contractKilling", 3,
       "free_modes.json: /freeModes/contractKilling: must be a string"},
      {"/freeModes/story", "Go", "free_modes.json: /freeModes/story: unknown field"},
  };
  for (const Broken& change : changes) {
    const std::string text = broken(valid, change).dump();
    EXPECT_EQ(refusal([&] { content::parseFreeModes(text); }), change.message) << change.pointer;
  }
  // Removing the whole freeHuntingScene is refused as well: free hunting has no default sky to
  // fall back on.
  const std::vector<Broken> skyChanges = {
      {"/freeHuntingScene/weather", "drizzle",
       "free_modes.json: /freeHuntingScene/weather: must be one of \"clear\", \"overcast\", "
       "\"fog\", \"rain\", \"snow\""},
      {"/freeHuntingScene/timeOfDay", nullptr,
       "free_modes.json: /freeHuntingScene/timeOfDay: is missing"},
      {"/freeHuntingScene/moon", "full", "free_modes.json: /freeHuntingScene/moon: unknown field"},
      {"/freeHuntingScene", nullptr, "free_modes.json: /freeHuntingScene: is missing"},
  };
  for (const Broken& change : skyChanges) {
    const std::string text = broken(valid, change).dump();
    EXPECT_EQ(refusal([&] { content::parseFreeHuntingSky(text); }), change.message)
        << change.pointer;
  }
}

TEST(HuntDataTest, WholeDocumentProblemsNameTheRoot) {
  const auto species = parsedAnimals();
  // A syntax error has no field to point at, so the place is the root "/" with line and column,
  // both counted from 1. In the second line two spaces, the quoted key, the colon, a space and the
  // bracket take 15 columns, which puts the stray comma at 16.
  EXPECT_EQ(refusal([&] { content::parseMissions("{\n  \"missions\": [,]\n}", species, kScenes); }),
            "missions.json: /: not valid JSON (line 2, column 16)");
  // This text is valid JSON, so it passes the syntax check and is refused for its root being a
  // list.
  EXPECT_EQ(refusal([&] { content::parseAnimals("[]"); }), "animals.json: /: must be an object");

  json tooMany = validMissions();
  tooMany["missions"] = json::array();
  // 51 is one more than allowed. The numbers are set in order so that the numbering rule holds,
  // but every copy keeps the name "Sky": the limit has to be checked before repeated names for
  // this message to appear.
  for (int n = 1; n <= 51; ++n) {
    json mission = validMissions()["missions"][1];
    mission["number"] = n;
    tooMany["missions"].push_back(mission);
  }
  EXPECT_EQ(
      refusal([&] { content::parseMissions(tooMany.dump(), species, kScenes); }),
      "missions.json: /missions: must hold at most 50 missions: the unlock count stops at 49");

  // A number too large for a double names its file and place like any other mistake.
  EXPECT_EQ(refusal([&] { content::parseMissions("{\n  \"missions\": 1e400}", species, kScenes); }),
            "missions.json: /: number too large (line 2, column 15)");

  // With no folder at all, the message names animals.json, the first file to be read, and gives
  // the full path that was tried.
  const std::filesystem::path nowhere = "/nonexistent/wildscope-data";
  EXPECT_EQ(refusal([&] { content::loadHuntData(nowhere, kScenes); }),
            "animals.json: /: cannot be read from " + (nowhere / "animals.json").string());

  // A folder where the file should be reads nothing: not an empty document.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wildscope-folder-" + std::to_string(::getpid()));
  // Makes a folder that bears the file's name. The process id in the path above keeps test runs at
  // the same time from sharing it.
  std::filesystem::create_directories(dir / "animals.json");
  EXPECT_EQ(refusal([&] { content::loadHuntData(dir, kScenes); }),
            "animals.json: /: is a folder, not a file");
  std::filesystem::remove_all(dir);
}

TEST(HuntDataTest, ABadFileStopsTheHuntBuildFromStarting) {
  // A menu or free-mode scene starts but has no mission to win.
  const std::vector<Broken> table = {
      {"/missions/2/time", 0, "missions.json: /missions/2/time: must be a positive number"},
      {"/missions/0/scene", "Splash",
       "missions.json: /missions/0/scene: \"Splash\" is not a mission scene of the hunt build"},
      {"/missions/1/scene", "MainMenu",
       "missions.json: /missions/1/scene: \"MainMenu\" is not a mission scene of the hunt build"},
      {"/missions/3/scene", "Free Hunting",
       "missions.json: /missions/3/scene: \"Free Hunting\" is not a mission scene of the hunt "
       "build"},
  };
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wildscope-content-" + std::to_string(::getpid()));
  // Only animals.json and missions.json are put here. The refusals below therefore also need
  // missions.json to be checked before any other data file is asked for.
  std::filesystem::create_directories(dir / "data");
  std::filesystem::copy_file(kContentDir / "data" / "animals.json", dir / "data" / "animals.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The shipped missions are the base, so the indices in the table above count through the real
  // story. Each change spoils one entry of a file that is otherwise accepted.
  const json missions = json::parse(std::ifstream(kContentDir / "data" / "missions.json"));
  for (const Broken& change : table) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before installBuild reads it. Opening it again for the next case empties it first.
    std::ofstream(dir / "data" / "missions.json") << broken(missions, change).dump(2);
    // A new engine for each case, so nothing that a refused build may have set up reaches the next
    // one.
    engine::Engine engine;
    engine.log().setEcho(false);
    // Goes through the same entry point as a start of the game, which shows that the parser's
    // message comes out of installBuild unchanged.
    EXPECT_EQ(refusal([&] { content::installBuild(engine, "hunt", dir); }), change.message)
        << change.pointer;
  }
  // A mission past the ladder's last step could never be played.
  json longer = missions;
  json extra = longer["missions"].back();
  // The copy gets the next number and a name of its own, so that being the 51st mission is the
  // only thing wrong with it.
  extra["number"] = 51;
  extra["name"] = "One Too Many";
  longer["missions"].push_back(extra);
  std::ofstream(dir / "data" / "missions.json") << longer.dump(2);
  engine::Engine engine;
  engine.log().setEcho(false);
  EXPECT_EQ(
      refusal([&] { content::installBuild(engine, "hunt", dir); }),
      "missions.json: /missions: must hold at most 50 missions: the unlock count stops at 49");
  std::filesystem::remove_all(dir);
}

// The story as shipped: the whole ladder on six scenes, an easy start and a hard end.
TEST(HuntDataTest, TheShippedStoryFillsTheLadderAndGrowsHarder) {
  // The hunt build's own scene table, not the small kScenes above, so the shipped missions are
  // checked against the scenes they will be played in.
  const std::vector<content::MissionScene> table = content::hunt::missionScenes();
  ASSERT_GE(table.size(), 6u);
  for (const content::MissionScene& scene : table) {
    // With both kinds of path in each scene, any species can be a target in any mission.
    EXPECT_TRUE(scene.patrolRoutes && scene.flightPaths) << scene.name;
  }
  // loadHuntData takes the data folder itself, while installBuild above takes the content folder
  // that holds it.
  const content::HuntData data = content::loadHuntData(kContentDir / "data", table);
  const std::vector<LevelInfo>& missions = data.catalogue->Levels;
  // An ASSERT, because the loops below index up to mission 49 and would read past the end of a
  // shorter list.
  ASSERT_EQ(missions.size(), 50u);
  std::set<std::string> scenes;
  std::set<std::string> names;
  for (const LevelInfo& mission : missions) {
    scenes.insert(mission.SceneName);
    // insert reports false for a name that is already in the set, so the message shows the
    // repeated one.
    EXPECT_TRUE(names.insert(mission.Name).second) << mission.Name;
    EXPECT_FALSE(mission.Discriptions.empty()) << mission.Name;
  }
  // The loader refuses scenes outside the table, so equal sizes mean that no scene of the table is
  // left out.
  EXPECT_EQ(scenes.size(), table.size()) << "every mission scene is played";
  EXPECT_EQ(data.catalogue->Animalslist.size(), 6u) << "every species has a template";

  // A new player's first look: day, clear, still air, a few stags or rabbits.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(missions[i].Name);
    // missionSkies runs parallel to the missions, so i picks the sky of the same mission.
    EXPECT_EQ(data.missionSkies[i].time, content::TimeOfDay::Day);
    EXPECT_EQ(data.missionSkies[i].weather, engine::Weather::Clear);
    EXPECT_EQ(missions[i].Wind.speed, 0.0f);
    for (const AnimalCount& target : missions[i].AnimalToKill) {
      EXPECT_TRUE(target.AnimalType == Animals::STAG || target.AnimalType == Animals::RABBIT);
      // The limit of two is for each target, not for the mission as a whole.
      EXPECT_LE(target.Counts, 2);
    }
  }
  // The last ten against the first ten: more animals, less time for each, more wind.
  struct Figures {
    int animals = 0;
    int seconds = 0;
    float wind = 0.0f;
  };
  // Adds up ten missions from the given index. The caller must leave ten entries after it: 0
  // covers missions 1 to 10 and 40 covers missions 41 to 50.
  auto sum = [&](std::size_t from) {
    Figures f;
    for (std::size_t i = from; i < from + 10; ++i) {
      for (const AnimalCount& target : missions[i].AnimalToKill) f.animals += target.Counts;
      f.seconds += missions[i].Time_Limit;
      f.wind += missions[i].Wind.speed;
    }
    return f;
  };
  const Figures first = sum(0);
  const Figures last = sum(40);
  EXPECT_GT(last.animals, 2 * first.animals);
  // Compares seconds per animal by multiplying crosswise, which avoids the rounding of whole
  // number division. With 1200 s for 20 animals at first and 2000 s for 50 at the end, 2000 * 20 =
  // 40000 is less than 1200 * 50 = 60000: 40 s each against 60 s.
  EXPECT_LT(last.seconds * first.animals, first.seconds * last.animals);
  EXPECT_GT(last.wind, 2.0f * first.wind);
  // The hard parts all come: predators, fliers, dusk and night, fog and rain.
  std::set<Animals> species;
  std::set<content::TimeOfDay> times;
  std::set<engine::Weather> weathers;
  for (std::size_t i = 0; i < missions.size(); ++i) {
    // Collected from the targets, not from the catalogue, so a species that has an entry but is
    // never hunted does not count.
    for (const AnimalCount& target : missions[i].AnimalToKill) species.insert(target.AnimalType);
    times.insert(data.missionSkies[i].time);
    weathers.insert(data.missionSkies[i].weather);
  }
  // Six is the number of all the species, so each one is a target in at least one mission.
  EXPECT_EQ(species.size(), 6u);
  // Only the harder times are asked for by name; day is already required by the first three
  // missions, and dawn is left open.
  EXPECT_TRUE(times.contains(content::TimeOfDay::Dusk) &&
              times.contains(content::TimeOfDay::Night));
  EXPECT_TRUE(weathers.contains(engine::Weather::Fog) && weathers.contains(engine::Weather::Rain));
}

}  // namespace
