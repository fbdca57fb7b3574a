// The sniper rifles a mission's player carries, in the order of the weapon shop's sniper cards:
// the preference "Gun" indexes this list.
#pragma once

#include <vector>

#include "kits/weapons/weapon_handler.h"

namespace content {

std::vector<kit::WeaponData> sniperRifles();

}  // namespace content
