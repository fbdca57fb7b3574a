// The live scene behind the main menus: a small patch of outdoors in a site's ground look,
// trees and rocks from the model files, a few animals walking slow loops or grazing, the sky by
// a time of day and a camera drifting slowly over it all.
//
//   buildLiveBackdrop(engine, {.sky = {TimeOfDay::Dusk}});              // own sun and camera
//   buildLiveBackdrop(engine, {.camera = false, .daylight = false}, &menuScene);  // scenery only
//
// The animals are scenery: a model with its clips and a mover, no AnimalController, collider
// or outline, so the game's rules and the automation driver's `animals` never see them. The
// terrain carries the collider the renderer draws ground from, on the terrain layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/art/scenery.h"
#include "content/data_files/sky_names.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/render/terrain_look.h"

namespace content {

// One animal of the backdrop: it walks a circle round `centre` at `speed` metres a second
// playing "Walk", or stands playing "Idle1" (grazing) when `speed` is 0.
struct BackdropAnimal {
  std::string model{};
  engine::Vec2 centre{0.0f};
  float radius = 6.0f;
  float speed = 0.0f;
  float startDegrees = 0.0f;  // where on its circle it starts; a standing one faces along it
};

struct LiveBackdrop {
  SkyChoice sky{};
  float sunHeading = 40.0f;
  engine::GroundPalette ground{};
  art::Trees trees = art::Trees::Forest;
  std::vector<BackdropAnimal> animals = {
      {.model = "stag", .centre = {3, 20}, .radius = 7, .speed = 1.1f, .startDegrees = 200},
      {.model = "stag", .centre = {-7, 17}, .radius = 3, .startDegrees = 60},
      {.model = "boar", .centre = {-2, 24}, .radius = 5, .speed = 0.9f, .startDegrees = 20},
  };
  engine::Vec2 at{0.0f};     // the patch's centre; the camera looks at the animals from its south
  float swell = 0.6f;        // metres of the gentle rolls in the middle
  float flatRadius = 24.0f;  // the hills round the edge begin this far from `at`
  bool scenery = true;       // trees and rocks of its own
  bool camera = true;        // its own drifting camera, tagged "MainCamera"
  bool daylight = true;      // its own sun, sky and ambient light
};

// Builds the backdrop under a root "MenuBackdrop" (under `parent` when given) and returns it.
engine::GameObject& buildLiveBackdrop(engine::Engine& engine, const LiveBackdrop& backdrop,
                                      engine::GameObject* parent = nullptr);

// Walks its object round a circle on the ground, facing the way it goes.
class BackdropWalker : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::HeightField> ground;
  engine::Vec2 centre{0.0f};
  float radius = 6.0f;
  float speed = 1.0f;    // metres a second
  float degrees = 0.0f;  // where on the circle it is

  void everyFrame() override;
  void place();  // puts the object at `degrees` on its circle now
};

// Sways its camera slowly to and fro along an arc round `focus`, always looking at it.
class BackdropDrift : public engine::Behaviour {
 public:
  engine::Vec3 focus{0.0f};
  float distance = 15.0f;
  float height = 2.6f;
  float swayDegrees = 10.0f;  // how far either side of due south the camera goes
  float periodSeconds = 70.0f;

  void everyFrame() override;
  void place();  // puts the camera where it is at the current game time
};

}  // namespace content
