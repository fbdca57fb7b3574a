// The patrol scene with physics and a sniper, shared by the firing and hunt-frame benchmarks:
// shootable stags (damage receivers with ray-only head and body zones) on the patrol routes,
// a ground collider, the HUD with sights and zoom slider, and the player with one rifle.
//
//   ShootingScene scene({.fireRate = 2.0f, .animals = 800});
//   scene.startFiring();                // scope up, trigger held
//   for (auto _ : state) scene.engine.step(kFrame);
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/patrol_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/controls/huntable.h"
#include "game/controls/sniper_player.h"
#include "kits/weapons/bullet.h"

namespace bench {

// The patrol stag, shootable: a damage receiver with head and body zones.
inline void buildShootableStag(engine::GameObject& root) {
  buildStag(root);
  game::controls::makeShootable(root, 100.0f);
  game::controls::addHitZones(root);
}

// The shared HUD with a canvas, the sights and the zoom slider the controls drive.
inline void buildSniperHud(engine::Engine& engine) {
  UiReference& ui = buildHud(engine);
  engine::GameObject& hud = ui.gameObject();
  hud.addComponent<engine::Canvas>();
  ui.CrossHairImage = &engine.createObject("CrossHair", &hud);
  ui.ZoomImage = &engine.createObject("Zoom", &hud);
  ui.ZoomImage->setActive(false);
  ui.ZoomSlider = &engine.createObject("ZoomSlider", &hud).addComponent<engine::Slider>();
  ui.ZoomSlider->setRange(0.0f, 6.0f);
}

inline kit::WeaponData rifle(float fireRate) {
  kit::WeaponData weapon;
  weapon.name = "Sniper";
  weapon.scopeFieldsOfView = {30.0f, 20.0f, 12.0f, 6.0f};
  weapon.damage = 60.0f;
  weapon.fireRate = fireRate;
  weapon.magazineSize = 1000000;
  weapon.muzzleSpeed = 400.0f;
  return weapon;
}

inline void buildPlayer(engine::Engine& engine, float fireRate) {
  auto& player = engine.createObject("Player");
  player.setTag("Player");
  player.setLayer(11);
  player.transform().setPosition(Vec3(0.0f, 0.9f, -95.0f));
  game::controls::SniperPlayerSetup setup;
  setup.weapons = {rifle(fireRate)};
  setup.detectionLayers = setup.bulletLayers = ~engine::layerMask({11});
  game::controls::addSniperControls(player, setup);
}

struct ShootingSetup {
  float fireRate = 2.0f;  // shots a second; the sniper rifle's rate
  int animals = kAnimals;
  bool zonesApart = true;  // false: hit zones simulated as ordinary static colliders
};

inline void buildShootingScene(engine::Engine& engine,
                               const std::shared_ptr<const LevelManager>& catalogue,
                               const ShootingSetup& setup) {
  bakeFlatGround(engine);
  auto& floor = engine.createObject("Ground");
  floor.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
  floor.addComponent<engine::BoxCollider>(Vec3(1000.0f, 1.0f, 1000.0f));

  auto& mission = engine.createObject("Mission");
  mission.addComponent<GUI_Controller>();
  mission.addComponent<DragonCounter>();
  buildSniperHud(engine);
  buildPlayer(engine, setup.fireRate);
  addLoader(engine, catalogue, setup.animals);
}

// The scene with every animal spawned and walking.
struct ShootingScene {
  engine::Engine engine;

  explicit ShootingScene(const ShootingSetup& setup) {
    engine.log().setEcho(false);
    engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    engine::provideRenderServices(engine, 1280, 720);
    engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine))
        .setRayOnlyApart(setup.zonesApart);
    engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    engine.templates().add(kStag, buildShootableStag);
    auto catalogue = stagCatalogue(setup.animals);
    engine.setBuild("bench", {{"Mission", [catalogue, setup](engine::Engine& e) {
                                 buildShootingScene(e, catalogue, setup);
                               }}});
    engine.loadSceneNow(0);
    // One spawn a frame, then a few seconds for everyone to be on the way.
    for (int i = 0; i < setup.animals + 300; ++i) engine.step(kFrame);
  }
  ~ShootingScene() {
    SniperMode::Constants::reset();
    LevelLoader::reset();
    UiReference::reset();
    FPSInputController::reset();
    GUI_Controller::reset();
    DragonCounter::reset();
  }
  ShootingScene(const ShootingScene&) = delete;
  ShootingScene& operator=(const ShootingScene&) = delete;

  engine::Input& input() { return engine.service<engine::Input>(); }

  // Scope up, aim 10 degrees over the stags, trigger held; a few seconds to fill the air.
  void startFiring() {
    auto& fps = *FPSInputController::inputController->FPSmotor;
    fps.look({0.0f, 10.0f / fps.lookSensitivity});
    input().setButton("Zoom", true);
    engine.step(kFrame);
    input().setButton("Zoom", false);
    input().setButton("Fire", true);
    for (int i = 0; i < 300; ++i) engine.step(kFrame);
  }

  int shotsFired() const { return FPSInputController::inputController->gunHanddle->shotsFired(); }
};

// Animals, bullets in flight and errors logged, as counters.
inline void reportScene(benchmark::State& state, ShootingScene& scene) {
  state.counters["animals"] =
      static_cast<double>(scene.engine.findObjectsOfType<AnimalController>().size());
  state.counters["bullets"] =
      static_cast<double>(scene.engine.findAllWithTag(kit::Bullet::kTag).size());
  state.counters["errors"] = static_cast<double>(scene.engine.log().count(engine::LogKind::Error));
}

}  // namespace bench
