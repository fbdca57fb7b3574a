// The hunt build's designer data, read and checked at start-up from the content folder:
//
//   data/animals.json   one entry per species: its template path, how it moves, its speeds,
//                       hit points and hit-zone size (clip lengths come from the model files)
//   data/missions.json  the story missions in order: number, name, scene, time limit,
//                       objective lines, kill targets and the animal total they add up to, the
//                       time of day and the weather (sky_names.h), and an optional wind (speed
//                       0..15 m/s, direction 0..360 degrees it blows towards, gust 0..1;
//                       absent: still air)
//   data/weapons.json   the sniper rifles and the assault rifles, each list in the order the
//                       weapon shop shows it and the mission arms the player: the preference
//                       "Gun" (and each "Sniper"/"Ar" ownership marker) indexes them
//   data/web.json       the pages the main menu opens: privacy policy, the game's store page,
//                       the developer's store page (http or https addresses)
//   data/hints.json     the gameplay hints the splash shows one of
//   data/free_modes.json  the objective line of each free mode (free hunting, contracts,
//                       zombies), typed out on the mission HUD, and the time of day and weather
//                       of their one scene, "Free Hunting"
//
//   content::HuntData data = content::loadHuntData(contentDir / "data", missionScenes());
//   loader.LevelMng = data.catalogue;          // the mission catalogue every screen shares
//
// A file that cannot be read, is not JSON or breaks a rule throws content::DataError
// ("missions.json: /missions/2/time: must be a positive number"). Unknown fields are refused
// too, so a misspelt field never falls back to a default unnoticed. A mission must be winnable
// on its scene: a ground target needs the scene's patrol routes, a flying one its flight paths.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/data_files/sky_names.h"
#include "engine/core/math.h"
#include "game/state/enums.h"
#include "game/state/records.h"

namespace content {

inline constexpr std::string_view kAnimalsFile = "animals.json";
inline constexpr std::string_view kMissionsFile = "missions.json";
inline constexpr std::string_view kWeaponsFile = "weapons.json";
inline constexpr std::string_view kWebFile = "web.json";
inline constexpr std::string_view kHintsFile = "hints.json";
inline constexpr std::string_view kFreeModesFile = "free_modes.json";

enum class Movement { Ground, Flying };

// The story has at most this many missions (the shipped one all of them): the unlock count
// runs from 0 to 49.
inline constexpr int kStoryMissions = 50;

// A scene a mission may name, and what its animals can spawn on there.
struct MissionScene {
  std::string name;
  bool patrolRoutes = true;  // ground animals walk these
  bool flightPaths = true;   // fliers fly these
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
};

// What the weapon shop shows of a weapon; power and capacity come from the weapon's figures,
// so the card can never promise what the mission does not give.
struct ShopCard {
  std::string name;
  int price = 0;  // cash; the first weapon of each list is owned from the start
  std::string zoom;
  std::string stability;
};

struct SniperRifle {
  ShopCard card;
  std::vector<float> scopeFieldsOfView;  // degrees, one per zoom level, narrowing
  float damage = 50.0f;                  // a head hit does double
  float fireRate = 1.0f;                 // shots per second
  int magazineSize = 5;
  float reloadTime = 2.0f;  // seconds
  float muzzleSpeed = 400.0f;
  float windFactor = 0.1f;  // share of the crosswind its bullets take as sideways speed
  float sway = 1.0f;        // the aim's sway while breathing, against the usual rifle's
};

struct AssaultRifleEntry {
  ShopCard card;
  float damage = 25.0f;       // per round
  int rounds = 30;            // rounds carried
  double fireInterval = 0.1;  // seconds between two rounds
  float range = 150.0f;       // metres
};

struct WeaponLists {
  std::vector<SniperRifle> sniperRifles;         // shop and mission order
  std::vector<AssaultRifleEntry> assaultRifles;  // shop order and the order of the rifle holder
};

struct WebPages {
  std::string privacyPolicy;
  std::string gameStore;
  std::string developerStore;
};

// Each ends with "\n", as a mission's objective lines do.
struct FreeModeObjectives {
  std::string freeHunting;
  std::string contractKilling;
  std::string zombies;
};

struct HuntData {
  std::vector<Species> species;                   // in file order
  std::shared_ptr<const LevelManager> catalogue;  // Animalslist in species order, Levels in order
  std::vector<SkyChoice> missionSkies;            // one per mission, in the catalogue's order
  WeaponLists weapons;
  WebPages web;
  std::vector<std::string> hints;  // never empty
  FreeModeObjectives freeModes;
  SkyChoice freeHuntingSky;
};

// Parsers of one file's text; `scenes` are the scenes a mission may name: the build's mission
// scenes only, since a menu or free-mode scene has no mission controller to win by.
std::vector<Species> parseAnimals(std::string_view text);
// `skies`, when given, receives each mission's time of day and weather.
std::vector<LevelInfo> parseMissions(std::string_view text, const std::vector<Species>& species,
                                     const std::vector<MissionScene>& scenes,
                                     std::vector<SkyChoice>* skies = nullptr);

WeaponLists parseWeapons(std::string_view text);
WebPages parseWeb(std::string_view text);
std::vector<std::string> parseHints(std::string_view text);
FreeModeObjectives parseFreeModes(std::string_view text);
SkyChoice parseFreeHuntingSky(std::string_view text);  // free_modes.json's "freeHuntingScene"

// Reads every file from `dataDir` (animals before missions: missions name its species). The
// shipped story must hold all kStoryMissions missions; parseMissions alone takes fewer.
HuntData loadHuntData(const std::filesystem::path& dataDir,
                      const std::vector<MissionScene>& scenes);

}  // namespace content
