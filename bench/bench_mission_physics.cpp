// A mission frame with physics: patrolling shootable stags (agents, patrol walkers, clip players,
// outlines, damage receivers with head and body hit zones that follow them at the first ray after
// a step) on the patrol routes, a ground collider, the HUD and the sniper player; quiet (scope
// down, trigger released) or firing at the rifle's 2 shots a second (scope up: the target
// highlight's ray every frame; each shot's bullet flies its steps and alarms every animal). Herds
// of 200, 800 and 2,000 on the same 8 routes, so a bigger herd also walks closer together.
// Goals: <= 0.3 ms at 200, <= 3 ms at 2,000, and within 1.5x of linear in between.
//
//   BM_HuntFrame/animals/shots_per_s/apart   apart 1: hit zones ray-only, out of the
//                                            simulation; 0: simulated as static colliders
//   BM_FiringEveryFrame/apart                200 animals, a shot each frame (fire rate 60/s)
#include <benchmark/benchmark.h>

#include "bench/shooting_scene.h"

namespace {

using namespace bench;

void BM_HuntFrame(benchmark::State& state) {
  const bool firing = state.range(1) > 0;
  ShootingScene scene({.fireRate = firing ? static_cast<float>(state.range(1)) : 2.0f,
                       .animals = static_cast<int>(state.range(0)),
                       .zonesApart = state.range(2) != 0});
  if (firing) scene.startFiring();
  for (auto _ : state) scene.engine.step(kFrame);
  reportScene(state, scene);
  state.counters["colliders"] =
      static_cast<double>(scene.engine.service<engine::PhysicsWorld>().colliderCount());
}
BENCHMARK(BM_HuntFrame)
    ->ArgNames({"animals", "shots_per_s", "apart"})
    ->ArgsProduct({{200, 800, 2000}, {0, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_FiringEveryFrame(benchmark::State& state) {
  ShootingScene scene({.fireRate = 60.0f, .zonesApart = state.range(0) != 0});
  scene.startFiring();
  const int before = scene.shotsFired();
  for (auto _ : state) scene.engine.step(kFrame);
  state.counters["shots_per_frame"] =
      static_cast<double>(scene.shotsFired() - before) / static_cast<double>(state.iterations());
  reportScene(state, scene);
}
BENCHMARK(BM_FiringEveryFrame)->ArgName("apart")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
