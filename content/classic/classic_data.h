// data/classic.json: the eight classic levels (their population, quota, clock, time of day and
// weather) and the
// seven classic rifles' handling. The shop's texts and prices are the gun shop's own; the file
// only tunes how each rifle shoots.
//
//   const ClassicData data = loadClassicData(contentDir / "data");   // throws content::DataError
//   data.levels[0].quota;   // level 1
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/data_files/data_error.h"
#include "content/data_files/sky_names.h"
#include "kits/weapons/weapon_handler.h"

namespace content::classic {

inline constexpr int kLevelCount = 8;  // build indices 1..8
inline constexpr int kRifleCount = 7;  // "Gun" 1..7

// The creatures of the classic scenes, in the order of the level flags' animals.
enum class Creature { Stag, Rabbit, Wolf, Boar, Eagle, Duck };
inline constexpr Creature kCreatures[] = {Creature::Stag, Creature::Rabbit, Creature::Wolf,
                                          Creature::Boar, Creature::Eagle,  Creature::Duck};

std::string_view nameOf(Creature creature);  // "Stag", ...
bool flies(Creature creature);

struct CreatureGroup {
  Creature kind = Creature::Stag;
  int count = 1;
};

struct ClassicLevel {
  std::string hint;   // the objective the HUD types out
  int seconds = 180;  // the mission clock
  int quota = 1;      // deaths that clear the level
  SkyChoice sky;
  std::vector<CreatureGroup> creatures;
};

// What one press of the main menu's free-coins button adds to "Earnings": at most the first
// rifle's price, so the shop still needs the hunts.
inline constexpr int kMostFreeCoins = 4000;

struct ClassicData {
  std::vector<ClassicLevel> levels;     // kLevelCount, level 1 first
  std::vector<kit::WeaponData> rifles;  // kRifleCount, rifle 1 first
  int freeCoins = 0;                    // 1..kMostFreeCoins
};

ClassicData loadClassicData(const std::filesystem::path& dataDir);
ClassicData parseClassicData(std::string_view text);  // the file's text, for tests

}  // namespace content::classic
