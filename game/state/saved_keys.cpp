/*
 * Builds the saved keys that end in an index, a species or a level by joining it to a fixed
 * prefix; these texts are the saved format, so a changed prefix or species name leaves values
 * saved earlier out of reach.
 */
#include "game/state/saved_keys.h"

#include <array>

#include "engine/prefs/prefs.h"

namespace game::keys {

namespace {

std::string withIndex(std::string_view prefix, int index) {
  return std::string(prefix) + std::to_string(index);
}

}  // namespace

std::string sniperKey(int index) { return withIndex("Sniper", index); }
std::string arKey(int index) { return withIndex("Ar", index); }
std::string unlockCarKey(int index) { return withIndex("unlockcar", index); }
std::string classicGunKey(int number) { return withIndex(kGun, number); }

std::string logKillsKey(Animals species) { return "LogKills." + toString(species); }
std::string logHeadsKey(Animals species) { return "LogHeads." + toString(species); }
std::string logLongestKey(Animals species) { return "LogLongest." + toString(species); }

bool isMarkerSet(const engine::Prefs& prefs, MarkerKey keyOf, int index) {
  return prefs.getInt(keyOf(index)) == index;
}

// The prefixes stand in LevelFlagAnimal order. at() throws std::out_of_range for an animal outside
// 0..5, while the level is joined as given.
std::string levelFlagKey(LevelFlagAnimal animal, int level) {
  static constexpr std::array<std::string_view, kLevelFlagAnimals> prefixes = {
      "Staglevel", "RabbitLevel", "Wolflevel", "Boarlevel", "Eaglelevel", "Ducklevel"};
  return withIndex(prefixes.at(static_cast<std::size_t>(animal)), level);
}

std::vector<std::string> allLevelFlagKeys() {
  std::vector<std::string> all;
  all.reserve(kLevelFlagAnimals * kLevelFlagLevels);
  for (int animal = 0; animal < kLevelFlagAnimals; ++animal) {
    for (int level = 1; level <= kLevelFlagLevels; ++level) {
      // Wolf level 3 lands at position 2 * 8 + 2 = 18, counting from 0.
      all.push_back(levelFlagKey(static_cast<LevelFlagAnimal>(animal), level));
    }
  }
  return all;
}

}  // namespace game::keys
