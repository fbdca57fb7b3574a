// The sniper controls on a mission's player object: a character mover, the weapon kit's
// first-person controller and weapon handler, a bullet camera, and FPSInputController. The eye is
// the player's first child with a camera, or a new "Eye" (tagged "MainCamera", with an outline
// renderer that stays off until the scope comes up) when there is none. The handler takes the
// weapon saved under "Gun" when it is created; its bullets fly in the wind of the scene's
// AS_Environment (still air without one).
//
//   game::controls::SniperPlayerSetup setup;
//   setup.weapons = weaponData;
//   setup.detectionLayers = setup.bulletLayers = shootableLayers;  // leave the player's layer out
//   game::controls::addSniperControls(player, setup);                    // inside the scene's
//   builder
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "kits/weapons/weapon_handler.h"

class FPSInputController;

namespace game::controls {

struct SniperPlayerSetup {
  std::vector<kit::WeaponData> weapons;
  engine::LayerMask detectionLayers = engine::kAllLayers;  // the target highlight's ray
  engine::LayerMask bulletLayers = engine::kAllLayers;     // what bullets strike
  float radius = 0.4f;  // the mover's capsule; the object sits at its centre
  float height = 1.8f;
  float eyeHeight = 0.7f;  // a new eye's height above the object
  float fieldOfView = 60.0f;
  bool bulletCamera = true;
};

// The equipped weapon's index: the preference "Gun".
int savedGun(engine::Engine& engine);

FPSInputController& addSniperControls(engine::GameObject& player, SniperPlayerSetup setup);

}  // namespace game::controls
