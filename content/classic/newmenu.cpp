// "Newmenu": the 3D menu. Five button objects stand in a row before the camera (PlayButton to
// "AnimalSelection", WeaponButton to "GunSelection", Settings to the shared settings overlay,
// Rate and More: clicks only) and two menu birds fly their loops above them. A retained MENU
// button goes back to "Menu".
//
//   Camera, Sun
//   Ground              a flat box under the scene
//   Buttons/<Name>      BoxCollider, ProceduralModel (a slab), AudioSource, the button component
//   Birds/Bird, Bird[2] ClipPlayer (the duck's clips; MenuDuck plays "fly"), the "duck" model,
//   MenuDuck; Birds/WayPoints/... Captions            WorldCaptions: each button's label under it
//   Links               Canvas, SceneLink: MENU -> "Menu"; the overlay manager whose button
//                       sound the settings' switches play
#include <string>

#include "content/art/creature_models.h"
#include "content/classic/captions.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/level_rules.h"
#include "content/classic/menu_backdrop.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/physics/colliders.h"
#include "engine/render/procedural_model.h"
#include "game/classic/menu_widgets.h"

namespace content::classic {
namespace {

const engine::Vec4 kGround{0.25f, 0.33f, 0.2f, 1.0f};

struct ButtonSpot {
  const char* name;
  const char* caption;
  float captionWidth;  // screen pixels
  engine::Vec3 at;
  engine::Vec3 size;
  engine::Vec4 colour;
};

template <class B>
B& addButton(engine::GameObject& parent, const ButtonSpot& spot, WorldCaptions& captions) {
  engine::GameObject& object = parent.engine().createObject(spot.name, &parent);
  object.transform().setPosition(spot.at);
  object.addComponent<engine::BoxCollider>(spot.size);
  object.addComponent<engine::ProceduralModel>().parts = {
      engine::ModelPart{.size = spot.size, .colour = spot.colour}};
  object.addComponent<engine::AudioSource>();
  auto& button = object.addComponent<B>();
  button.btnClick = engine::sharedSoundClip(parent.engine(), "button_click");
  button.normalTexture = std::string("classic/") + spot.name;
  button.hoverTexture = button.normalTexture + "_hover";
  captions.entries.push_back({object, spot.caption, spot.captionWidth});
  return button;
}

void addButtons(engine::Engine& engine, WorldCaptions& captions) {
  engine::GameObject& buttons = engine.createObject("Buttons");
  const engine::Vec4 orange{0.85f, 0.55f, 0.1f, 1.0f};
  const engine::Vec4 slate{0.35f, 0.42f, 0.5f, 1.0f};
  addButton<PlayButton>(
      buttons, {"Play", "HUNT", 200, {0.0f, 1.9f, 0.0f}, {3.0f, 1.3f, 0.3f}, orange}, captions);
  addButton<WeaponButton>(
      buttons, {"Weapons", "GUN SHOP", 200, {0.0f, 0.35f, 0.0f}, {3.0f, 1.1f, 0.3f}, orange},
      captions);
  addButton<RateButton>(
      buttons, {"Rate", "RATE", 130, {-3.4f, 0.35f, 0.5f}, {2.0f, 0.9f, 0.3f}, slate}, captions);
  addButton<MoreButton>(
      buttons, {"More", "MORE", 130, {3.4f, 0.35f, 0.5f}, {2.0f, 0.9f, 0.3f}, slate}, captions);
  addButton<SettingButton>(
      buttons, {"Settings", "SETTINGS", 130, {3.4f, 1.9f, 0.5f}, {2.0f, 0.9f, 0.3f}, slate},
      captions);
}

engine::GameObject& wayPoint(engine::GameObject& parent, const std::string& name, engine::Vec3 at) {
  engine::GameObject& point = parent.engine().createObject(name, &parent);
  point.transform().setPosition(at);
  return point;
}

void addBird(engine::GameObject& birds, engine::GameObject& points, int n, engine::Vec3 start,
             float radius) {
  engine::GameObject& bird = birds.engine().createObject("Bird", &birds);
  bird.transform().setPosition(start);
  engine::MeshModel& model = art::showCreature(bird, "duck");
  art::addCreatureClips(bird.addComponent<engine::ClipPlayer>(), model);
  auto& duck = bird.addComponent<MenuDuck>();
  const std::string prefix = "Bird" + std::to_string(n) + "Point";
  duck.point1 = wayPoint(points, prefix + "1", start + engine::Vec3(-radius, 0.0f, 1.0f));
  duck.point2 = wayPoint(points, prefix + "2", start + engine::Vec3(0.0f, 0.0f, 3.0f));
  duck.point3 = wayPoint(points, prefix + "3", start + engine::Vec3(radius, 0.0f, 1.0f));
  duck.Speed = 2.5f;
}

void addBirds(engine::Engine& engine) {
  engine::GameObject& birds = engine.createObject("Birds");
  engine::GameObject& points = engine.createObject("WayPoints", &birds);
  addBird(birds, points, 1, {0.0f, 3.4f, 1.0f}, 4.0f);
  addBird(birds, points, 2, {-1.0f, 4.0f, 3.0f}, 5.5f);
}

}  // namespace

void buildNewMenu(engine::Engine& engine) {
  addMenuCamera(engine, {0.0f, 1.4f, -7.5f}, {0.0f, 1.4f, 0.0f}, {0.45f, 0.6f, 0.75f, 1.0f});
  engine::GameObject& ground = engine.createObject("Ground");
  ground.transform().setPosition({0.0f, -0.6f, 4.0f});
  ground.addComponent<engine::BoxCollider>(engine::Vec3(40.0f, 0.2f, 20.0f));
  ground.addComponent<engine::ProceduralModel>().parts = {
      engine::ModelPart{.size = {40.0f, 0.2f, 20.0f}, .colour = kGround}};
  auto& captions = engine.createObject("Captions").addComponent<WorldCaptions>();
  addButtons(engine, captions);
  addBirds(engine);
  engine::GameObject& links = ui::canvas(engine.createObject("Links"), 10);
  addOverlayManager(links);
  auto& link = links.addComponent<SceneLink>();
  ui::button(links, "Menu", "MENU", {30, 30, 260, 90}, link, "Load",
             engine::OpArg(std::string(kMenuScene)));
  addMenuMusic(engine, menuTheme(engine));
}

}  // namespace content::classic
