/*
 * Assembles the sniper's player object from a setup: mover, eye camera, first-person controller,
 * weapon handler, optional bullet camera and finally the input controller. The saved weapon index
 * and the wind reach the handler as callbacks, so they are read from the preferences and the scene
 * when the handler asks, not when the player is assembled.
 */
#include "game/controls/sniper_player.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/controls/fps_input_controller.h"
#include "game/props/scene_data.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"
#include "kits/outline/outline.h"
#include "kits/weapons/bullet_camera.h"
#include "kits/weapons/first_person_controller.h"

namespace game::controls {

int savedGun(engine::Engine& engine) {
  return engine.service<engine::Prefs>().getInt(game::keys::kGun);
}

namespace {

engine::Camera& eyeOf(engine::GameObject& player, const SniperPlayerSetup& setup) {
  for (const auto& child : player.children()) {
    // The first camera found under a child, in child order, wins. It keeps its own height and
    // field of view, since the setup's values are applied to a newly made eye.
    if (auto* camera = child->getComponentInChildren<engine::Camera>(true)) return *camera;
  }
  engine::GameObject& eye = player.engine().createObject("Eye", &player);
  eye.setTag(game::names::tags::kMainCamera);
  eye.transform().localPosition = engine::Vec3(0.0f, setup.eyeHeight, 0.0f);
  auto& camera = eye.addComponent<engine::Camera>();
  camera.fieldOfView = setup.fieldOfView;
  eye.addComponent<kit::OutlineRenderer>().setEnabled(false);
  return camera;
}

// The scene's wind as its AS_Environment holds it now; still air in a scene without one.
engine::Vec3 sceneWind(engine::Engine& engine) {
  const auto* environment = engine.findObjectOfType<AS_Environment>();
  return environment ? environment->WindSpeed : engine::Vec3(0.0f);
}

kit::BulletCamera& addBulletCamera(engine::Engine& engine) {
  engine::GameObject& object = engine.createObject("BulletCamera");
  object.addComponent<engine::Camera>().depth = 1.0f;  // over the main view while it follows
  return object.addComponent<kit::BulletCamera>();
}

}  // namespace

FPSInputController& addSniperControls(engine::GameObject& player, SniperPlayerSetup setup) {
  engine::Engine& engine = player.engine();
  player.addComponent<engine::CharacterMover>(setup.radius, setup.height);
  engine::Camera& camera = eyeOf(player, setup);

  player.addComponent<kit::FirstPersonController>().eye = &camera.gameObject();

  auto& gun = player.addComponent<kit::WeaponHandler>();
  // The setup came by value, so its list can be moved out without touching the caller's copy.
  gun.weapons = std::move(setup.weapons);
  gun.weaponCamera = &camera;
  gun.detectionLayers = setup.detectionLayers;
  gun.bulletLayers = setup.bulletLayers;
  gun.equippedWeapon = [&engine] { return savedGun(engine); };
  gun.wind = [&engine] { return sceneWind(engine); };
  if (setup.bulletCamera) gun.bulletCamera = &addBulletCamera(engine);

  // FPSInputController requires the handler and the first-person controller when it is created,
  // and hooks into the bullet camera the handler holds at that point, so all of them are in place
  // first.
  return player.addComponent<FPSInputController>();
}

}  // namespace game::controls
