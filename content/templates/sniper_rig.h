// The sniper player both hunting flows stand in their sites: "Player" (tag, layer) on a capsule
// mover of `height`, facing along `facing`, its eye camera "MainCamera" (outlines off until the
// scope is up), the sniper controls and the two HUD relays "Fire" and "Zoom".
//
//   SniperRig rig = buildSniperRig(engine, {.position = at, .facing = ahead, .weapons = rifles});
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "kits/weapons/weapon_handler.h"

class Buttons;

namespace content {

struct SniperRigSetup {
  engine::Vec3 position{0.0f};      // the capsule's centre
  engine::Vec2 facing{0.0f, 1.0f};  // on the ground plane (x, z)
  float height = 1.8f;
  float eyeAboveCentre = 0.7f;
  float nearClip = 0.3f;
  std::vector<kit::WeaponData> weapons;
  // Runs before the controls take the eye, e.g. to hang rifle models under it.
  std::function<void(engine::GameObject& eye, std::vector<kit::WeaponData>& weapons)> dressEye;
};

struct SniperRig {
  engine::GameObject* player = nullptr;
  engine::GameObject* eye = nullptr;
  Buttons* fire = nullptr;
  Buttons* zoom = nullptr;
};

SniperRig buildSniperRig(engine::Engine& engine, SniperRigSetup setup);

}  // namespace content
