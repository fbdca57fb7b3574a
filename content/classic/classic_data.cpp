/*
 * Turns the text of the classic data file into levels and rifles, refusing the whole file at the
 * first bad value. Control runs from the root object down: readExactly checks a list's length,
 * then hands each entry to readLevel or readRifle. The names the file may use for creatures are
 * those nameOf returns, so changing one there changes the file format too.
 */
#include "content/classic/classic_data.h"

#include "content/data_files/checked_json.h"
#include "content/data_files/rifle_figures.h"

namespace content::classic {
namespace {

using checked::Field;

constexpr const char* kFile = "classic.json";
constexpr int kMostSeconds = 3600;
constexpr int kMostCreatures = 40;
constexpr int kMostRounds = 100;

// The match is exact, so "stag" is refused. The last call throws, which is why no value follows
// it.
Creature creatureNamed(const Field& field) {
  const std::string name = field.text();
  for (Creature creature : kCreatures) {
    if (nameOf(creature) == name) return creature;
  }
  field.fail("must be one of Stag, Rabbit, Wolf, Boar, Eagle, Duck");
}

ClassicLevel readLevel(const Field& field) {
  // The time of day and weather are allowed here because readSky takes them from this same object.
  field.allowOnly({"hint", "seconds", "quota", "timeOfDay", "weather", "creatures"});
  ClassicLevel level;
  level.hint = field["hint"].text();
  level.seconds = field["seconds"].count(kMostSeconds);
  level.sky = readSky(field);
  // Sums all groups, and a kind may appear in several. With 3 stags and 2 wolves the population is
  // 5, so a quota of 5 passes and 6 is refused.
  int population = 0;
  for (const Field& group : field["creatures"].list(false)) {
    group.allowOnly({"kind", "count"});
    level.creatures.push_back({creatureNamed(group["kind"]), group["count"].count(kMostCreatures)});
    population += level.creatures.back().count;
  }
  // A quota above the population could never be met: the level would only ever fail.
  level.quota = field["quota"].count(kMostCreatures);
  if (level.quota > population) field["quota"].fail("must not exceed the level's creatures");
  return level;
}

// The name comes from the entry's place in the list, not from the file, so reordering the entries
// gives each gun another's handling.
kit::WeaponData readRifle(const Field& field, int number) {
  field.allowOnly(
      {"scopeFieldsOfView", "damage", "fireRate", "magazineSize", "reloadTime", "muzzleSpeed"});
  kit::WeaponData rifle;
  rifle.name = "Gun" + std::to_string(number);
  readRifleFigures(field, kMostRounds, rifle);
  return rifle;
}

// The length is checked before any entry is read. The reader gets each entry with its position
// counted from 1.
template <class T, class Read>
std::vector<T> readExactly(const Field& field, std::size_t count, Read read) {
  const std::vector<Field> entries = field.list(false);
  if (entries.size() != count) field.fail("must list exactly " + std::to_string(count));
  std::vector<T> out;
  for (std::size_t i = 0; i < entries.size(); ++i)
    out.push_back(read(entries[i], static_cast<int>(i) + 1));
  return out;
}

}  // namespace

std::string_view nameOf(Creature creature) {
  switch (creature) {
    case Creature::Stag:
      return "Stag";
    case Creature::Rabbit:
      return "Rabbit";
    case Creature::Wolf:
      return "Wolf";
    case Creature::Boar:
      return "Boar";
    case Creature::Eagle:
      return "Eagle";
    case Creature::Duck:
      return "Duck";
  }
  // Reached only by a value outside the enumeration, since the switch covers each named creature.
  return "Stag";
}

bool flies(Creature creature) { return creature == Creature::Eagle || creature == Creature::Duck; }

ClassicData parseClassicData(std::string_view text) {
  const checked::Document document(text, kFile);
  const Field root = document.root();
  root.allowOnly({"levels", "rifles", "freeCoins"});
  ClassicData data;
  data.freeCoins = root["freeCoins"].count(kMostFreeCoins);
  data.levels = readExactly<ClassicLevel>(root["levels"], kLevelCount,
                                          [](const Field& f, int) { return readLevel(f); });
  data.rifles = readExactly<kit::WeaponData>(root["rifles"], kRifleCount, readRifle);
  return data;
}

ClassicData loadClassicData(const std::filesystem::path& dataDir) {
  return parseClassicData(checked::readFile(dataDir / kFile, kFile));
}

}  // namespace content::classic
