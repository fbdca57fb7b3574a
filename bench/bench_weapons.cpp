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

#include "bench/shooting_scene.h"

namespace {

using namespace bench;

void BM_QuietFrame(benchmark::State& state) {
  ShootingScene scene({.fireRate = 2.0f});
  for (auto _ : state) scene.engine.step(kFrame);
  reportScene(state, scene);
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMicrosecond);

// Fired at the sniper's rate for 5 s, then the trigger released for 6.7 s: no bullet is left.
void BM_AfterAlarm(benchmark::State& state) {
  ShootingScene scene({.fireRate = 2.0f});
  scene.startFiring();
  scene.input().setButton("Fire", false);
  for (int i = 0; i < 400; ++i) scene.engine.step(kFrame);
  for (auto _ : state) scene.engine.step(kFrame);
  reportScene(state, scene);
}
BENCHMARK(BM_AfterAlarm)->Unit(benchmark::kMicrosecond);

// Arg: shots a second (2: a sniper rifle's rate; 60: a shot every frame).
void BM_FiringFrame(benchmark::State& state) {
  ShootingScene scene({.fireRate = static_cast<float>(state.range(0))});
  scene.startFiring();
  const int before = scene.shotsFired();
  for (auto _ : state) scene.engine.step(kFrame);
  const int shots = scene.shotsFired() - before;
  state.counters["shots_per_frame"] =
      static_cast<double>(shots) / static_cast<double>(state.iterations());
  reportScene(state, scene);
}
BENCHMARK(BM_FiringFrame)->Arg(0)->Arg(2)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
