// Firing in a mission scene with 200 patrolling stags (agents, patrol walkers, clip players,
// outlines, damage receivers with head and body zones) on a 200 x 200 m ground, the HUD and the
// sniper player. The quiet frame has the scope down and the trigger released; a firing frame has
// the scope up (the target highlight's ray every frame) and the trigger held: bullets fly their
// steps, every shot alarms all 200 animals and the bullet camera looks ahead along each shot.
// Shots go 10 degrees up, so each bullet flies its whole 4 s lifetime and nothing dies.
// Goal: a firing frame costs at most 0.5 ms more than a quiet one.
//
//   BM_QuietFrame        scope down, trigger released, animals calm
//   BM_AfterAlarm        the same frame once the animals have been alarmed (they run at 3.5 m/s):
//                        what the alarm's reaction costs, apart from firing
//   BM_FiringFrame/N     scope up, trigger held, N shots a second (0: the highlight ray only)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/patrol_scene.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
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
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/outline/outline.h"
#include "kits/typewriter/typewriter.h"
#include "kits/weapons/bullet.h"

namespace {

using namespace bench;

// The patrol stag, shootable: a damage receiver with head and body zones.
void buildShootableStag(engine::GameObject& root) {
  buildStag(root);
  game::controls::makeShootable(root, 100.0f);
  game::controls::addHitZones(root);
}

// The shared HUD with a canvas, the sights and the zoom slider the controls drive.
void buildSniperHud(engine::Engine& engine) {
  UiReference& ui = buildHud(engine);
  engine::GameObject& hud = ui.gameObject();
  hud.addComponent<engine::Canvas>();
  ui.CrossHairImage = &engine.createObject("CrossHair", &hud);
  ui.ZoomImage = &engine.createObject("Zoom", &hud);
  ui.ZoomImage->setActive(false);
  ui.ZoomSlider = &engine.createObject("ZoomSlider", &hud).addComponent<engine::Slider>();
  ui.ZoomSlider->setRange(0.0f, 6.0f);
}

kit::WeaponData rifle(float fireRate) {
  kit::WeaponData weapon;
  weapon.name = "Sniper";
  weapon.scopeFieldsOfView = {30.0f, 20.0f, 12.0f, 6.0f};
  weapon.damage = 60.0f;
  weapon.fireRate = fireRate;
  weapon.magazineSize = 1000000;
  weapon.muzzleSpeed = 400.0f;
  return weapon;
}

void buildPlayer(engine::Engine& engine, float fireRate) {
  auto& player = engine.createObject("Player");
  player.setTag("Player");
  player.setLayer(11);
  player.transform().setPosition(Vec3(0.0f, 0.9f, -95.0f));
  game::controls::SniperPlayerSetup setup;
  setup.weapons = {rifle(fireRate)};
  setup.detectionLayers = setup.bulletLayers = ~engine::layerMask({11});
  game::controls::addSniperControls(player, setup);
}

void buildScene(engine::Engine& engine, const std::shared_ptr<const LevelManager>& catalogue,
                float fireRate) {
  bakeFlatGround(engine);
  auto& floor = engine.createObject("Ground");
  floor.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
  floor.addComponent<engine::BoxCollider>(Vec3(1000.0f, 1.0f, 1000.0f));

  auto& mission = engine.createObject("Mission");
  mission.addComponent<GUI_Controller>();
  mission.addComponent<DragonCounter>();
  buildSniperHud(engine);
  buildPlayer(engine, fireRate);
  addLoader(engine, catalogue);
}

// The scene with every animal spawned and walking.
struct MissionScene {
  engine::Engine engine;

  explicit MissionScene(float fireRate) {
    engine.log().setEcho(false);
    engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    engine::provideRenderServices(engine, 1280, 720);
    engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    engine.templates().add(kStag, buildShootableStag);
    auto catalogue = stagCatalogue();
    engine.setBuild("bench", {{"Mission", [catalogue, fireRate](engine::Engine& e) {
                                 buildScene(e, catalogue, fireRate);
                               }}});
    engine.loadSceneNow(0);
    for (int i = 0; i < kAnimals + 300; ++i) engine.step(kFrame);
  }
  ~MissionScene() {
    SniperMode::Constants::reset();
    LevelLoader::reset();
    UiReference::reset();
    FPSInputController::reset();
    GUI_Controller::reset();
    DragonCounter::reset();
  }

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
};

void report(benchmark::State& state, MissionScene& scene) {
  state.counters["animals"] =
      static_cast<double>(scene.engine.findObjectsOfType<AnimalController>().size());
  state.counters["bullets"] =
      static_cast<double>(scene.engine.findAllWithTag(kit::Bullet::kTag).size());
  state.counters["errors"] = static_cast<double>(scene.engine.log().count(engine::LogKind::Error));
}

void BM_QuietFrame(benchmark::State& state) {
  MissionScene scene(2.0f);
  for (auto _ : state) scene.engine.step(kFrame);
  report(state, scene);
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMicrosecond);

// Fired at the sniper's rate for 5 s, then the trigger released for 6.7 s: no bullet is left.
void BM_AfterAlarm(benchmark::State& state) {
  MissionScene scene(2.0f);
  scene.startFiring();
  scene.input().setButton("Fire", false);
  for (int i = 0; i < 400; ++i) scene.engine.step(kFrame);
  for (auto _ : state) scene.engine.step(kFrame);
  report(state, scene);
}
BENCHMARK(BM_AfterAlarm)->Unit(benchmark::kMicrosecond);

// Arg: shots a second (2: a sniper rifle's rate; 60: a shot every frame).
void BM_FiringFrame(benchmark::State& state) {
  MissionScene scene(static_cast<float>(state.range(0)));
  scene.startFiring();
  const int before = FPSInputController::inputController->gunHanddle->shotsFired();
  for (auto _ : state) scene.engine.step(kFrame);
  const int shots = FPSInputController::inputController->gunHanddle->shotsFired() - before;
  state.counters["shots_per_frame"] =
      static_cast<double>(shots) / static_cast<double>(state.iterations());
  report(state, scene);
}
BENCHMARK(BM_FiringFrame)->Arg(0)->Arg(2)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
