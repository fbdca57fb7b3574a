/*
 * Creates the player with a camera as its child, attaches the sniper controls and the fire and
 * zoom buttons, and returns plain pointers to these pieces.
 */
#include "content/templates/sniper_rig.h"

#include <utility>

#include "content/templates/layers.h"
#include "engine/render/camera.h"
#include "game/controls/fps_input_controller.h"
#include "game/controls/sniper_player.h"
#include "kits/outline/outline.h"

namespace content {

SniperRig buildSniperRig(engine::Engine& engine, SniperRigSetup setup) {
  engine::GameObject& player = engine.createObject("Player");
  player.setTag(tags::kPlayer);
  player.setLayer(layers::kPlayer);
  player.transform().setPosition(setup.position);
  // facing is a direction on the ground whose y becomes world z; the zero height keeps the player
  // upright.
  player.transform().setRotation(
      engine::lookRotation(engine::Vec3(setup.facing.x, 0.0f, setup.facing.y)));

  engine::GameObject& eye = engine.createObject("MainCamera", &player);
  eye.setTag(tags::kMainCamera);
  eye.transform().localPosition = engine::Vec3(0.0f, setup.eyeAboveCentre, 0.0f);
  auto& camera = eye.addComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.nearClip = setup.nearClip;
  camera.farClip = 1500.0f;
  // Outlines show through the scope only; the HUD switches the renderer on with it.
  eye.addComponent<kit::OutlineRenderer>().setEnabled(false);

  game::controls::SniperPlayerSetup controlsSetup;
  controlsSetup.weapons = std::move(setup.weapons);
  controlsSetup.detectionLayers = layers::kShootable;  // never the player's own capsule
  controlsSetup.bulletLayers = layers::kShootable;
  controlsSetup.height = setup.height;
  // Passes controlsSetup.weapons because setup.weapons was moved from above; the hook runs before
  // the controls are added to the player.
  if (setup.dressEye) setup.dressEye(eye, controlsSetup.weapons);
  game::controls::addSniperControls(player, controlsSetup);  // takes the eye above

  // Two components of the same type share the player object, so the names set below tell them
  // apart.
  SniperRig rig{&player, &eye, &player.addComponent<Buttons>(), &player.addComponent<Buttons>()};
  rig.fire->btn_Name = "Fire";
  rig.zoom->btn_Name = "Zoom";
  return rig;
}

}  // namespace content
