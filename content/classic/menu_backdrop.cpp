/*
 * Sets up the viewpoint of a menu scene in one call: a camera fixed at one spot and aimed at
 * another, and a tilted light. The camera object is handed back; the light is reachable only
 * through the engine.
 */
#include "content/classic/menu_backdrop.h"

#include "content/templates/layers.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"

namespace content::classic {

engine::GameObject& addMenuCamera(engine::Engine& engine, engine::Vec3 at, engine::Vec3 looksAt,
                                  engine::Vec4 background) {
  engine::GameObject& eye = engine.createObject("Camera");
  eye.setTag(tags::kMainCamera);
  eye.transform().setPosition(at);
  // The two points must differ, or there is no direction to turn to. From (0, 1.4, -7.5) to (0,
  // 1.4, 0) the view runs straight along +z.
  eye.transform().setRotation(engine::lookRotation(looksAt - at));
  auto& camera = eye.addComponent<engine::Camera>();
  camera.clearMode = engine::ClearMode::SolidColour;
  camera.backgroundColour = background;
  engine::GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles(engine::Vec3(50.0f, -30.0f, 0.0f));
  sun.addComponent<engine::Light>();
  return eye;
}

}  // namespace content::classic
