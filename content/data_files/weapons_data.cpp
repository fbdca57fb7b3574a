// weapons.json: the sniper rifles and the assault rifles, as the weapon shop sells them and the
// mission arms the player with them.
#include <cctype>
#include <set>
#include <string>

#include "content/data_files/checked_json.h"
#include "content/data_files/hunt_data.h"
#include "content/data_files/rifle_figures.h"

namespace content {
namespace {

using checked::Field;

// The shop's panel shows one button per rifle in a row.
constexpr int kMostRifles = 8;
constexpr int kMostPrice = 1000000;
constexpr int kMostRounds = 10000;
constexpr double kLeastDamage = 1.0;  // hit points per round
constexpr double kMostDamage = 10000.0;
constexpr double kShortestInterval = 0.02;  // seconds between two rounds: 50 a second
constexpr double kLongestInterval = 20.0;
constexpr double kShortestRange = 1.0;  // metres
constexpr double kLongestRange = 5000.0;
// Share of the crosswind a bullet takes sideways: 1 would fly it with the air.
constexpr double kMostWindFactor = 1.0;
constexpr float kUsualWindFactor = 0.1f;
// The aim's sway in hand against the usual rifle's: 0 never sways, 3 swings three times as far.
constexpr double kMostSway = 3.0;
constexpr float kUsualSway = 1.0f;
// The HUD's zoom slider has seven steps, 0 to 6: a further level could never be reached.
constexpr std::size_t kMostZoomLevels = 7;

// The rifle's model file and its objects are named after it ("Hunter" is rifle_hunter), so a name
// is letters and digits only: nothing that would change the file's path.
void checkName(const Field& field, const std::string& name) {
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)))
      field.fail("must hold only letters and digits");
  }
}

ShopCard readCard(const Field& field, bool first) {
  ShopCard card;
  card.name = field["name"].text();
  checkName(field["name"], card.name);
  card.price = field["price"].whole(0, kMostPrice);
  // Index 0 counts as owned before anything is bought: a price there would never be charged.
  if (first && card.price != 0)
    field["price"].fail("must be 0: the first rifle is owned from the start");
  card.zoom = field["zoom"].text();
  card.stability = field["stability"].text();
  return card;
}

SniperRifle readSniperRifle(const Field& field, bool first) {
  field.allowOnly({"name", "price", "zoom", "stability", "scopeFieldsOfView", "damage", "fireRate",
                   "magazineSize", "reloadTime", "muzzleSpeed", "windFactor", "sway"});
  SniperRifle rifle;
  rifle.card = readCard(field, first);
  readRifleFigures(field, kMostRounds, rifle);
  if (rifle.scopeFieldsOfView.size() > kMostZoomLevels) {
    field["scopeFieldsOfView"].fail("must hold at most " + std::to_string(kMostZoomLevels) +
                                    " zoom levels");
  }
  rifle.windFactor = field.has("windFactor")
                         ? static_cast<float>(field["windFactor"].number(0.0, kMostWindFactor))
                         : kUsualWindFactor;
  rifle.sway =
      field.has("sway") ? static_cast<float>(field["sway"].number(0.0, kMostSway)) : kUsualSway;
  return rifle;
}

AssaultRifleEntry readAssaultRifle(const Field& field, bool first) {
  field.allowOnly(
      {"name", "price", "zoom", "stability", "damage", "rounds", "fireInterval", "range"});
  AssaultRifleEntry rifle;
  rifle.card = readCard(field, first);
  rifle.damage = static_cast<float>(field["damage"].within(kLeastDamage, kMostDamage));
  rifle.rounds = field["rounds"].count(kMostRounds);
  rifle.fireInterval = field["fireInterval"].within(kShortestInterval, kLongestInterval);
  rifle.range = static_cast<float>(field["range"].within(kShortestRange, kLongestRange));
  return rifle;
}

template <class Rifle>
std::vector<Rifle> readRifles(const Field& field, Rifle (*read)(const Field&, bool)) {
  const std::vector<Field> entries = field.list(false);
  if (entries.size() > static_cast<std::size_t>(kMostRifles)) {
    field.fail("must hold at most " + std::to_string(kMostRifles) + " rifles");
  }
  std::vector<Rifle> rifles;
  for (const Field& entry : entries) rifles.push_back(read(entry, rifles.empty()));
  return rifles;
}

// Both lists share the model folder: two rifles of one name (in any case) would share a file.
template <class Rifle>
void checkUnique(const Field& field, const std::vector<Rifle>& rifles,
                 std::set<std::string>& taken) {
  const std::vector<Field> entries = field.list(false);
  for (std::size_t i = 0; i < rifles.size(); ++i) {
    std::string key;
    for (char c : rifles[i].card.name)
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!taken.insert(key).second) {
      entries[i]["name"].fail("is the name of another rifle");
    }
  }
}

}  // namespace

WeaponLists parseWeapons(std::string_view text) {
  const checked::Document document(text, kWeaponsFile);
  const Field root = document.root();
  root.allowOnly({"sniperRifles", "assaultRifles"});
  WeaponLists weapons;
  weapons.sniperRifles = readRifles(root["sniperRifles"], readSniperRifle);
  weapons.assaultRifles = readRifles(root["assaultRifles"], readAssaultRifle);
  std::set<std::string> names;
  checkUnique(root["sniperRifles"], weapons.sniperRifles, names);
  checkUnique(root["assaultRifles"], weapons.assaultRifles, names);
  return weapons;
}

}  // namespace content
