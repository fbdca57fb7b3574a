// weapons.json: the sniper rifles and the assault rifles, as the weapon shop sells them and the
// mission arms the player with them.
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

ShopCard readCard(const Field& field, bool first) {
  ShopCard card;
  card.name = field["name"].text();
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
                   "magazineSize", "reloadTime", "muzzleSpeed", "windFactor"});
  SniperRifle rifle;
  rifle.card = readCard(field, first);
  readRifleFigures(field, kMostRounds, rifle);
  rifle.windFactor = field.has("windFactor")
                         ? static_cast<float>(field["windFactor"].number(0.0, kMostWindFactor))
                         : kUsualWindFactor;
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

}  // namespace

WeaponLists parseWeapons(std::string_view text) {
  const checked::Document document(text, kWeaponsFile);
  const Field root = document.root();
  root.allowOnly({"sniperRifles", "assaultRifles"});
  WeaponLists weapons;
  weapons.sniperRifles = readRifles(root["sniperRifles"], readSniperRifle);
  weapons.assaultRifles = readRifles(root["assaultRifles"], readAssaultRifle);
  return weapons;
}

}  // namespace content
