// A mission scene in headless frames: 200 patrolling animals (navigation agent, patrol walker,
// clip player, outline highlighter, animal component) spawned by the usual loader onto 8 looping
// routes over a 200 x 200 m ground, with the mission controller, the HUD and an outline
// renderer gathering every outline each frame.
// Goal: one frame (engine.step) <= 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/widgets.h"
#include "game/classic/gui_controller.h"
#include "game/classic/mission_tallies.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/outline/outline.h"
#include "kits/typewriter/typewriter.h"

namespace {

using engine::Vec3;

constexpr int kAnimals = 200;
constexpr int kRoutes = 8;
constexpr float kHalfSide = 100.0f;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kStag = "Animals/Stag";

void buildStag(engine::GameObject& root) {
  root.addComponent<engine::NavAgent>().speed = 1.5f;
  root.addComponent<Petrol>().Loop = true;
  auto& clips = root.addComponent<engine::ClipPlayer>();
  clips.addClip("Walk", 1.0, engine::WrapMode::Loop);
  clips.addClip("Run", 0.8, engine::WrapMode::Loop);
  clips.addClip("Idle1", 1.0, engine::WrapMode::Loop);
  clips.addClip("Death", 2.0, engine::WrapMode::Once);
  root.addComponent<kit::OutlineHighlighter>();
  auto& animal = root.addComponent<AnimalController>();
  animal.IsGrounded = true;
  animal.Walk = "Walk";
  animal.Run = "Run";
  animal.Idle1 = "Idle1";
  animal.Death = "Death";
}

// Squares of 30 m around the ground, each point 10 m apart.
void buildRoutes(engine::Engine& engine, std::vector<engine::Ref<engine::GameObject>>& routes) {
  for (int r = 0; r < kRoutes; ++r) {
    auto& route = engine.createObject("Route" + std::to_string(r));
    const float cx = -60.0f + 40.0f * static_cast<float>(r % 4);
    const float cz = r < 4 ? -40.0f : 40.0f;
    for (int i = 0; i < 12; ++i) {
      const int side = i / 3;
      const float t = static_cast<float>(i % 3) * 10.0f - 15.0f;
      const Vec3 offset = side == 0   ? Vec3(t, 0, -15)
                          : side == 1 ? Vec3(15, 0, t)
                          : side == 2 ? Vec3(-t, 0, 15)
                                      : Vec3(-15, 0, -t);
      engine.createObject("Point", &route).transform().setPosition(Vec3(cx, 0, cz) + offset);
    }
    routes.emplace_back(&route);
  }
}

void buildHud(engine::Engine& engine) {
  auto& hud = engine.createObject("Hud");
  auto& ui = hud.addComponent<UiReference>();
  auto text = [&](const char* name) {
    return &engine.createObject(name, &hud).addComponent<engine::Text>();
  };
  ui.TotalKilled = text("TotalKilled");
  ui.MissionTitle = text("MissionTitle");
  ui.TimeCounter = text("TimeCounter");
  ui.PlayerHealth = text("PlayerHealth");
  ui.TotalAnimals = text("TotalAnimals");
  ui.TypeWritter = &hud.addComponent<kit::Typewriter>();
}

void buildScene(engine::Engine& engine, const std::shared_ptr<const LevelManager>& catalogue) {
  engine::HeightField ground;
  ground.columns = ground.rows = 201;
  ground.origin = Vec3(-kHalfSide, 0.0f, -kHalfSide);
  ground.heights.assign(201 * 201, 0.0f);
  engine.service<engine::NavWorld>().bake(ground.toMesh());

  engine.createObject("Player").setTag("Player");
  auto& camera = engine.createObject("MainCamera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  camera.addComponent<kit::OutlineRenderer>();  // enabled: the scope is on
  auto& mission = engine.createObject("Mission");
  mission.addComponent<GUI_Controller>();
  mission.addComponent<DragonCounter>();
  buildHud(engine);

  auto& loader = engine.createObject("Loader").addComponent<LevelLoader>();
  loader.LevelMng = catalogue;
  loader.Delay = 0;
  loader.WavesController.ActiveAtOnce = kAnimals;
  buildRoutes(engine, loader.WavesController.GroundPaths);
}

// The scene with every animal spawned and walking.
struct MissionScene {
  engine::Engine engine;

  MissionScene() {
    engine.log().setEcho(false);
    engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine::provideRenderServices(engine, 1280, 720);
    engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    engine.templates().add(kStag, buildStag);
    auto catalogue = std::make_shared<LevelManager>();
    catalogue->Animalslist = {{Animals::STAG, kStag}};
    SniperMode::Constants::SelectedAnimals->assign(1, AnimalCount{Animals::STAG, kAnimals});
    engine.setBuild("bench",
                    {{"Mission", [catalogue](engine::Engine& e) { buildScene(e, catalogue); }}});
    engine.loadSceneNow(0);
    // One spawn a frame, then a few seconds for everyone to be on the way.
    for (int i = 0; i < kAnimals + 300; ++i) engine.step(kFrame);
  }
};

void BM_MissionFrame(benchmark::State& state) {
  MissionScene scene;
  const std::vector<AnimalController*> animals = scene.engine.findObjectsOfType<AnimalController>();
  if (animals.size() != kAnimals) return state.SkipWithError("not every animal was spawned");
  for (auto _ : state) scene.engine.step(kFrame);
  int walking = 0;
  for (AnimalController* animal : animals)
    walking += glm::length(animal->agent->velocity()) > 0.0f ? 1 : 0;
  state.counters["walking"] = walking;
  state.counters["errors"] = static_cast<double>(scene.engine.log().count(engine::LogKind::Error));
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
