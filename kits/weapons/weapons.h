// The sniper weapon kit: a first-person controller, a weapon handler that fires bullets with
// drop, damage receivers with head and body zones, and a bullet-following camera. It knows no
// game types; the game hooks in through the handler's and the camera's callback lists and by
// putting DamageListener components beside the receivers.
//
//   player: CharacterMover + FirstPersonController + WeaponHandler, eye child with the Camera
//   animal: DamageReceiver (+ a DamageListener), children with colliders and HitZone
#pragma once

#include "kits/weapons/bullet.h"
#include "kits/weapons/bullet_camera.h"
#include "kits/weapons/damage.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"
