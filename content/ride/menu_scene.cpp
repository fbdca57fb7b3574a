// "MainMenu" (build index 1), the template's main menu scene:
//
//   MenuScene      the menu scenery: a meadow with a dirt track and ramps around "Centre"
//                  (tagged "0"), circled by "MenuCamera" (drawn over the main camera); deer
//                  and a boar graze beside the track ("MenuBackdrop", scenery only)
//   Garage3D       the garage set, hidden until the garage opens: "Cars" (tagged "cars") holds
//                  one model per bike, each with a helmet on a stand ("Helmet<i>"), a camera
//                  point and a look-at point
//   MainCamera     scenehandler's camera: it glides to the shown bike while the garage is up
//   SceneHandler   scenehandler over the panels of the "Menus/MainMenu" overlay
//   UIManager (both overlay managers), Music (tagged "menumusic"), AdsManager
#include <cmath>
#include <string>

#include "content/art/models.h"
#include "content/ride/ride_parts.h"
#include "content/ride/ride_scenes.h"
#include "content/templates/live_backdrop.h"
#include "content/templates/scene_kit.h"
#include "engine/render/camera.h"
#include "game/props/motion_props.h"
#include "game/ride/scene_handler.h"
#include "game/state/scene_names.h"

namespace content::ride {
namespace {

constexpr float kGarageX = 200.0f;  // the garage set stands away from the menu scenery
constexpr float kBikeSpacing = 4.0f;
constexpr float kBikeCentreHeight = 0.68f;  // tyre radius and drop over the plinth's top

void buildMenuScenery(engine::Engine& engine) {
  engine::GameObject& scenery = engine.createObject("MenuScene");
  // The meadow: flat round the track, hills beyond the trees; the sun is the scene's own.
  buildLiveBackdrop(
      engine,
      {.ground = {.plantCover = 0.0f},  // no grass up through the thin track
       .animals =
           {{.model = "stag", .centre = {11, 11}, .radius = 4, .speed = 0.9f},
            {.model = "stag", .centre = {-12, -9}, .radius = 3},
            {.model = "boar", .centre = {12, -12}, .radius = 3, .speed = 0.7f, .startDegrees = 90}},
       .swell = 0.0f,
       .flatRadius = 30.0f,
       .scenery = false,
       .camera = false,
       .daylight = false},
      &scenery);
  block(scenery, "DirtTrack", {0, 0.02f, 0}, {40, 0.1f, 10}, kSand);
  block(scenery, "DirtTrackBend", {0, 0.03f, 0}, {10, 0.1f, 40}, kSand);
  engine::GameObject& ramp = block(scenery, "Ramp", {12, 0.8f, 0}, {5, 0.4f, 6}, kWood);
  ramp.transform().setEulerAngles({0, 0, 15});
  block(scenery, "Barrels", {-8, 0.6f, 6}, {1.2f, 1.2f, 1.2f}, kRed);
  for (int i = 0; i < 24; ++i) {
    const float angle = static_cast<float>(i) * 15.0f;
    const float radius = 28.0f + static_cast<float>(i % 3) * 6.0f;
    tree(scenery,
         {radius * std::cos(glm::radians(angle)), 0, radius * std::sin(glm::radians(angle))},
         5.0f + static_cast<float>(i % 4));
  }
  engine::GameObject& centre = engine.createObject("Centre", &scenery);
  centre.setTag("0");
  engine::GameObject& eye = engine.createObject("MenuCamera", &scenery);
  eye.transform().setPosition({0, 8, -10});
  auto& camera = eye.addComponent<engine::Camera>();
  camera.depth = 1.0f;  // over the main camera while the menu scenery is up
  eye.addComponent<Cameramove_New>().distance = 22.0f;
}

struct GarageSet {
  engine::GameObject* root = nullptr;
  std::vector<engine::Ref<engine::GameObject>> points;
  std::vector<engine::Ref<engine::GameObject>> lookAt;
};

GarageSet buildGarageSet(engine::Engine& engine, const RideData& data) {
  GarageSet set;
  engine::GameObject& garage = engine.createObject("Garage3D");
  set.root = &garage;
  const int bikes = static_cast<int>(data.bikes.size());
  const float width = kBikeSpacing * static_cast<float>(bikes) + 6.0f;
  block(garage, "Floor", {kGarageX, -0.5f, 0}, {width, 1, 12}, kStone);
  block(garage, "BackWall", {kGarageX, 3, 6}, {width, 7, 0.5f}, {0.35f, 0.38f, 0.45f, 1});
  engine::GameObject& models = engine.createObject("Cars", &garage);
  models.setTag(tags::kCars);
  for (int i = 0; i < bikes; ++i) {
    const float x =
        kGarageX + (static_cast<float>(i) - 0.5f * static_cast<float>(bikes - 1)) * kBikeSpacing;
    // The model's root is the body's centre: this height stands its tyres on the plinth.
    engine::GameObject& model = engine.createObject("Bike" + std::to_string(i), &models);
    model.transform().setPosition({x, kBikeCentreHeight, 0});
    art::showModel(model, bikeFile(data.bikes[static_cast<std::size_t>(i)].name));
    model.transform().setEulerAngles({0, 35, 0});
    model.setActive(i == 0);
    block(garage, "Plinth" + std::to_string(i), {x, 0.05f, 0}, {3, 0.1f, 3}, kAsphalt);
    engine::GameObject& helmet =
        scenery(garage, "Helmet" + std::to_string(i), {x + 1.4f, 1.1f, 1.2f},
                {boxPart({0.2f, 1.0f, 0.2f}, kStone, {0, -0.5f, 0})});
    engine::ModelPart shell = boxPart(engine::Vec3(0.4f), kYellow);
    shell.shape = engine::PartShape::Sphere;
    helmet.requireComponent<engine::ProceduralModel>().parts.push_back(shell);
    helmet.setActive(i == 0);
    engine::GameObject& point = engine.createObject("CamPoint" + std::to_string(i), &garage);
    point.transform().setPosition({x, 2.2f, -6.5f});
    set.points.push_back(point);
    engine::GameObject& look = engine.createObject("LookAt" + std::to_string(i), &garage);
    look.transform().setPosition({x, 0.8f, 0});
    set.lookAt.push_back(look);
  }
  garage.setActive(false);
  return set;
}

}  // namespace

void buildMenuScene(engine::Engine& engine, const RideData& data) {
  addDaylight(engine);
  addOverlayManagers(engine);
  addMenuMusic(engine, menuTheme(engine));
  addSceneAdManager(engine);
  buildMenuScenery(engine);
  GarageSet garage = buildGarageSet(engine, data);

  engine::GameObject& eye = engine.createObject("MainCamera");
  eye.setTag(tags::kMainCamera);
  eye.addComponent<engine::Camera>();
  engine::GameObject& start = engine.createObject("CameraStart");
  start.transform().setPosition({kGarageX, 4.0f, -14.0f});
  engine::GameObject& circleCentre = engine.createObject("CameraCircle");
  circleCentre.transform().setPosition({kGarageX, 0.0f, 0.0f});
  eye.transform().setPosition(start.transform().position());

  engine::GameObject& handlerObject = engine.createObject("SceneHandler");
  auto& handler = handlerObject.addComponent<scenehandler>();
  handler.menuscene = engine.objectAtPath("MenuScene");
  handler.garage = garage.root;
  handler.menurotatepoint = circleCentre;
  handler.menurotstartpoint = start;
  handler.points = garage.points;
  handler.lookatpoints = garage.lookAt;
  engine::GameObject& menu = engine.instantiate(game::names::overlays::path::kMainMenu);
  handler.mainmenu = menu.findChild("MainPanel");
  handler.privacypolicy = menu.findChild("Privacy");
}

}  // namespace content::ride
