/*
 * Turns the weapon lists from the data into what the scenes use: weapon data for sniper rifles,
 * child objects for assault rifles and card texts for both. The loops keep the lists' order and
 * skip no entry, so one index means the same rifle in each result.
 */
#include "content/templates/weapon_table.h"

#include <cctype>
#include <string>

#include "engine/core/engine.h"
#include "kits/assault/assault.h"

namespace content {
namespace {

ObjectProperties cardWith(const ShopCard& card, float damage, int capacity) {
  ObjectProperties properties;
  properties.Name = card.name;
  properties.Zoom = card.zoom;
  // The cast drops the fraction, so a damage of 87.5 shows as "87"; std::to_string on the float
  // itself would give "87.500000".
  properties.Power = std::to_string(static_cast<int>(damage));
  properties.Capacity = std::to_string(capacity);
  properties.Stability = card.stability;
  properties.Price = card.price;
  return properties;
}

}  // namespace

std::string rifleFile(std::string_view name) {
  std::string file = "rifle_";
  // std::tolower is undefined for negative values, which a plain char can hold outside ASCII,
  // hence the cast to unsigned char first. Spaces stay: "Big Cat" gives "rifle_big cat".
  for (char c : name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return file;
}

std::vector<kit::WeaponData> sniperRifles(const WeaponLists& weapons) {
  std::vector<kit::WeaponData> list;
  for (const SniperRifle& rifle : weapons.sniperRifles) {
    kit::WeaponData weapon;
    weapon.name = rifle.card.name;
    weapon.scopeFieldsOfView = rifle.scopeFieldsOfView;
    weapon.damage = rifle.damage;
    weapon.fireRate = rifle.fireRate;
    weapon.magazineSize = rifle.magazineSize;
    weapon.reloadTime = rifle.reloadTime;
    weapon.muzzleSpeed = rifle.muzzleSpeed;
    weapon.windFactor = rifle.windFactor;
    weapon.sway = rifle.sway;
    list.push_back(weapon);
  }
  return list;
}

// Child i is rifle i only if `holder` has no children before this call.
void addAssaultRifles(engine::GameObject& holder, const WeaponLists& weapons,
                      engine::LayerMask hitLayers) {
  for (const AssaultRifleEntry& entry : weapons.assaultRifles) {
    auto& rifle =
        holder.engine().createObject(entry.card.name, &holder).addComponent<kit::AssaultRifle>();
    rifle.damage = entry.damage;
    rifle.ammo = entry.rounds;
    rifle.fireInterval = entry.fireInterval;
    rifle.range = entry.range;
    rifle.hitLayers = hitLayers;
  }
}

ObjectProperties shopCard(const SniperRifle& rifle) {
  return cardWith(rifle.card, rifle.damage, rifle.magazineSize);
}

// An assault rifle's rounds stand as its capacity, the same number addAssaultRifles loads as ammo.
ObjectProperties shopCard(const AssaultRifleEntry& rifle) {
  return cardWith(rifle.card, rifle.damage, rifle.rounds);
}

}  // namespace content
