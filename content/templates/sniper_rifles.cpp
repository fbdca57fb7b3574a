#include "content/templates/sniper_rifles.h"

namespace content {

// A head hit does double damage: the first rifle drops a stag (100) with one head shot or two
// body shots; the tiger (300) needs the heavier rifles or several hits.
std::vector<kit::WeaponData> sniperRifles() {
  kit::WeaponData hunter;
  hunter.name = "Hunter";
  hunter.scopeFieldsOfView = {24.0f, 14.0f, 9.0f};
  hunter.damage = 60.0f;
  hunter.fireRate = 0.8f;
  hunter.magazineSize = 5;
  hunter.reloadTime = 2.5f;
  hunter.muzzleSpeed = 800.0f;

  kit::WeaponData marksman = hunter;
  marksman.name = "Marksman";
  marksman.scopeFieldsOfView = {20.0f, 12.0f, 7.0f, 4.5f};
  marksman.damage = 95.0f;
  marksman.fireRate = 0.7f;
  marksman.muzzleSpeed = 850.0f;

  kit::WeaponData longbow = hunter;
  longbow.name = "Longbow";
  longbow.scopeFieldsOfView = {16.0f, 9.0f, 5.5f, 3.5f, 2.5f};
  longbow.damage = 160.0f;
  longbow.fireRate = 0.5f;
  longbow.magazineSize = 4;
  longbow.reloadTime = 3.0f;
  longbow.muzzleSpeed = 900.0f;

  return {hunter, marksman, longbow};
}

}  // namespace content
