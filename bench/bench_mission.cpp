// A mission scene in headless frames: 200 patrolling animals (navigation agent, patrol walker,
// clip player, outline highlighter, animal component) spawned by the usual loader onto 8 looping
// routes over a 200 x 200 m ground, with the mission controller, the HUD and an outline
// renderer gathering every outline each frame.
// Goal: one frame (engine.step) <= 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/patrol_scene.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/device/video_player.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/render.h"
#include "engine/render/scope_overlay.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/outline/outline.h"
#include "kits/typewriter/typewriter.h"

namespace {

using namespace bench;

void buildScene(engine::Engine& engine, const std::shared_ptr<const LevelManager>& catalogue) {
  bakeFlatGround(engine);

  engine.createObject("Player").setTag("Player");
  auto& camera = engine.createObject("MainCamera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  camera.addComponent<kit::OutlineRenderer>();  // enabled: the scope is on
  auto& mission = engine.createObject("Mission");
  mission.addComponent<GUI_Controller>();
  mission.addComponent<DragonCounter>();
  buildHud(engine);

  addLoader(engine, catalogue);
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
    auto catalogue = stagCatalogue();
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

// The lookups by type a windowed frame makes: the outline renderer's outlines, the cameras'
// draw order, the renderer's sun and scope overlay, the UI painter's video players, and the
// animals every shot alarms. Arg 0: animals; arg 1: 0 walks the tree as the lookup did before
// the registries, 1 asks the engine.
template <class T>
std::size_t lookUp(const engine::Engine& engine, bool walk) {
  if (!walk) return engine.findObjectsOfType<T>().size();
  std::vector<T*> out;
  for (const auto& root : engine.roots())
    for (T* found : root->getComponentsInChildren<T>()) out.push_back(found);
  return out.size();
}

void BM_LookupsByTypePerFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.log().setEcho(false);
  engine.provide(engine::Prefs::inMemory());
  engine.provide(std::make_unique<engine::AudioMixer>());
  engine.provide(std::make_unique<engine::Input>());
  engine::provideRenderServices(engine, 1280, 720);
  engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
  engine.templates().add(kStag, buildStag);
  auto catalogue = stagCatalogue();
  engine.setBuild("bench", {{"Mission", [catalogue](engine::Engine& e) {
                               buildScene(e, catalogue);
                               e.createObject("Sun").addComponent<engine::Light>();
                             }}});
  engine.loadSceneNow(0);
  const auto animals = static_cast<int>(state.range(0));
  for (int i = 0; i < animals; ++i) {
    engine::InstantiateOptions at;
    at.position = Vec3(static_cast<float>(i % 100) - 50.0f, 0.0f, static_cast<float>(i / 100));
    engine.instantiate(kStag, at);
  }
  const bool walk = state.range(1) == 0;
  std::size_t found = 0;
  for (auto _ : state) {
    found = lookUp<kit::OutlineHighlighter>(engine, walk) + lookUp<engine::Camera>(engine, walk) +
            lookUp<engine::Light>(engine, walk) + lookUp<engine::ScopeOverlay>(engine, walk) +
            lookUp<engine::VideoPlayer>(engine, walk) + lookUp<AnimalController>(engine, walk);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_LookupsByTypePerFrame)
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
