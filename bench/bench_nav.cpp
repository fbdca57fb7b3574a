// Navigation on a 400 x 400 m hunting ground with 200 obstacles: the bake, one path query
// corner to corner, and one frame of 500 walking agents.
// Goals: bake <= 200 ms, path query <= 50 us, agents frame <= 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"

namespace {
using engine::Vec3;

constexpr int kSide = 400;  // metres
constexpr int kObstacles = 200;
constexpr int kAgents = 500;

// Bit 0 of the corner number picks x, bit 1 y and bit 2 z, so corner 5 is (max.x, min.y, max.z).
// The twelve triangles are wound to face outwards; a reordered index would turn a face inside out.
engine::TriangleMesh box(Vec3 min, Vec3 max) {
  engine::TriangleMesh mesh;
  for (int i = 0; i < 8; ++i) {
    mesh.vertices.push_back(
        Vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z));
  }
  mesh.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return mesh;
}

// The mesh holds hills and rocks together and is what gets baked. The field keeps the bare hills,
// so heights read from it ignore any rock standing there.
struct HuntingGround {
  engine::HeightField field;
  engine::TriangleMesh mesh;

  // Rolling hills sampled every metre (slopes under 10 degrees) and rocks of 1..4 m across.
  HuntingGround() {
    // 401 samples a side enclose 400 cells of one metre.
    field.columns = field.rows = kSide + 1;
    field.heights.resize(static_cast<std::size_t>(field.columns * field.rows));
    for (int z = 0; z < field.rows; ++z) {
      for (int x = 0; x < field.columns; ++x) {
        const float fx = static_cast<float>(x);
        const float fz = static_cast<float>(z);
        // Row by row: x = 3, z = 2 lands at 2 * 401 + 3 = 805.
        field.heights[static_cast<std::size_t>(z * field.columns + x)] =
            3.0f * std::sin(fx / 40.0f) * std::cos(fz / 55.0f) + 1.5f * std::sin((fx + fz) / 23.0f);
      }
    }
    mesh = field.toMesh();
    // A fixed seed puts the same rocks in the same places on every run, so timings can be
    // compared.
    engine::Random random(7);
    for (int i = 0; i < kObstacles; ++i) {
      const float x = random.range(10.0f, kSide - 10.0f);
      const float z = random.range(10.0f, kSide - 10.0f);
      const float half = random.range(0.5f, 2.0f);
      const float ground = field.heightAt(x, z);
      // The base is sunk half a metre below the height at the rock's centre, which keeps the
      // downhill side from hanging in the air on a slope.
      mesh.append(box(Vec3(x - half, ground - 0.5f, z - half),
                      Vec3(x + half, ground + random.range(2.0f, 5.0f), z + half)),
                  engine::Mat4(1.0f));
    }
  }

  Vec3 at(float x, float z) const { return Vec3(x, field.heightAt(x, z), z); }
};

// Built on first use and then shared by the benchmarks, which fetch it before their timed loops.
const HuntingGround& huntingGround() {
  static const HuntingGround ground;
  return ground;
}

void BM_NavBake(benchmark::State& state) {
  const HuntingGround& ground = huntingGround();
  engine::Log log;
  log.setEcho(false);
  engine::NavBakeSettings settings;
  settings.threads = static_cast<int>(state.range(0));
  int tiles = 0;
  for (auto _ : state) {
    // A new world per iteration makes each bake start from nothing; its construction and
    // destruction are timed too.
    engine::NavWorld nav(log);
    if (!nav.bake(ground.mesh, settings)) return state.SkipWithError("the bake failed");
    tiles = nav.tileCount();
  }
  state.counters["tiles"] = tiles;
  state.counters["triangles"] = static_cast<double>(ground.mesh.triangleCount());
}
// threads: 1 = the calling thread only, 2 = a two-core machine, 0 = one per core (at most 8).
BENCHMARK(BM_NavBake)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_NavFindPathCornerToCorner(benchmark::State& state) {
  const HuntingGround& ground = huntingGround();
  engine::Log log;
  log.setEcho(false);
  engine::NavWorld nav(log);
  if (!nav.bake(ground.mesh)) return state.SkipWithError("the bake failed");
  const Vec3 from = ground.at(5.0f, 5.0f);
  const Vec3 to = ground.at(kSide - 5.0f, kSide - 5.0f);
  std::size_t corners = 0;
  for (auto _ : state) {
    std::vector<Vec3> path = nav.findPath(from, to);
    corners = path.size();
    benchmark::DoNotOptimize(path.data());
  }
  // Asked once more outside the timing to check the result. A path that is not empty may still
  // stop short, so its end must lie within 0.5 m of the goal.
  const std::vector<Vec3> path = nav.findPath(from, to);
  if (path.empty() || glm::distance(path.back(), to) > 0.5f) {
    return state.SkipWithError("no complete path across the ground");
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavFindPathCornerToCorner)->Unit(benchmark::kMicrosecond);

// Some rock clusters wall in a pocket or stand where a start is picked.
bool reachable(const engine::NavWorld& nav, Vec3 from, Vec3 to) {
  // Tested first, which spares a path query for starts that are off the walkable surface.
  if (!nav.isOnSurface(from)) return false;
  const std::vector<Vec3> path = nav.findPath(from, to);
  return !path.empty() && glm::distance(path.back(), to) < 1.0f;
}

// Agents spread over the ground, each bound for a point at least 150 m away, so none arrives
// within the measured frames.
void BM_NavAgentsFrame(benchmark::State& state) {
  const HuntingGround& ground = huntingGround();
  engine::Engine engine;
  engine.log().setEcho(false);
  auto& nav = engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
  if (!nav.bake(ground.mesh)) return state.SkipWithError("the bake failed");
  engine::Random random(11);
  std::vector<engine::NavAgent*> agents;
  const float side = static_cast<float>(kSide);
  while (agents.size() < kAgents) {
    const Vec3 start = ground.at(random.range(5.0f, side - 5.0f), random.range(5.0f, side - 5.0f));
    // The goal is the start mirrored through the middle of the ground: (100, 50) heads for (300,
    // 350), about 360 m away. Starts near the middle fall under 150 m and are drawn again, until
    // all 500 agents are placed.
    const Vec3 end = ground.at(side - start.x, side - start.z);
    if (glm::distance(start, end) < 150.0f || !reachable(nav, start, end)) continue;
    engine::GameObject& deer = engine.createObject("Deer");
    deer.transform().setPosition(start);
    auto& agent = deer.addComponent<engine::NavAgent>();
    if (!agent.setDestination(end)) return state.SkipWithError("an agent could not set out");
    agents.push_back(&agent);
  }
  for (int i = 0; i < 3; ++i) engine.step(1.0 / 60.0);  // paths found, everyone under way
  for (auto _ : state) engine.step(1.0 / 60.0);
  int walking = 0;
  for (const engine::NavAgent* agent : agents) walking += agent->velocity() != Vec3(0.0f) ? 1 : 0;
  // An agent that arrived or got stuck would make the frames cheaper, so the result is rejected
  // unless all are still moving.
  if (walking != kAgents) state.SkipWithError("not every agent kept walking");
  state.counters["walking"] = walking;
}
// The count is fixed because a longer run could let agents arrive. 1,000 frames are about 16.7 s,
// in which 150 m would take a speed of 9 m/s.
BENCHMARK(BM_NavAgentsFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
