// The weapons of data/weapons.json as the mission scenes and the weapon shop see them. Both read
// the same lists in the same order, so the preference "Gun" and the ownership markers mean one
// rifle everywhere:
//
//   setup.weapons = sniperRifles(data.weapons);            // the mission's weapon handler
//   addAssaultRifles(holder, data.weapons, hitLayers);     // child i is assault rifle i
//   ObjectProperties card = shopCard(data.weapons.sniperRifles[i]);   // texts and price
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/data_files/hunt_data.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "game/state/records.h"
#include "kits/weapons/weapon_handler.h"

namespace content {

std::vector<kit::WeaponData> sniperRifles(const WeaponLists& weapons);

// One child of `holder` per assault rifle, in order, each with its kit::AssaultRifle (not owned:
// the mode switch hands out the bought ones).
void addAssaultRifles(engine::GameObject& holder, const WeaponLists& weapons,
                      engine::LayerMask hitLayers);

// The model file of the rifle named `name` ("Hunter" is "rifle_hunter"): a new rifle in
// weapons.json needs only its file.
std::string rifleFile(std::string_view name);

// The card's texts and price; the scene adds the card's objects.
ObjectProperties shopCard(const SniperRifle& rifle);
ObjectProperties shopCard(const AssaultRifleEntry& rifle);

}  // namespace content
