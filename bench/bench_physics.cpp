// Physics costs: one ray in a scene of 1,000 colliders (goal <= 2 us) and one physics step with
// 500 dynamic bodies falling and piling up (goal <= 2 ms), judged on the median of the
// repetitions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace {

using engine::Vec3;

constexpr int kColliders = 1000;
constexpr float kArea = 200.0f;       // metres across the scattered scene
constexpr float kShotRange = 300.0f;  // a long rifle shot
constexpr int kRays = 4096;

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// A hunting ground: one ground slab and 999 rocks, trees and animals (boxes, capsules,
// spheres) scattered over 200 x 200 m, or a rolling terrain carrying them.
class RayScene {
 public:
  explicit RayScene(bool terrain) {
    engine_.log().setEcho(false);
    physics_ = &engine_.provide(std::make_unique<engine::PhysicsWorld>(engine_));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
    std::uniform_real_distribution<float> size(0.5f, 3.0f);
    if (terrain) {
      field_.columns = field_.rows = 129;
      field_.cellSize = kArea / 128.0f;
      field_.origin = Vec3(-kArea / 2, 0.0f, -kArea / 2);
      for (int z = 0; z < field_.rows; ++z) {
        for (int x = 0; x < field_.columns; ++x) {
          field_.heights.push_back(3.0f * std::sin(0.05f * static_cast<float>(x)) *
                                   std::cos(0.07f * static_cast<float>(z)));
        }
      }
      engine_.createObject("Terrain").addComponent<engine::TerrainCollider>(field_);
    } else {
      engine::GameObject& ground = engine_.createObject("Ground");
      ground.transform().setPosition(Vec3(0, -0.5f, 0));
      ground.addComponent<engine::BoxCollider>(Vec3(kArea, 1.0f, kArea));
    }
    for (int i = 1; i < kColliders; ++i) {
      engine::GameObject& o = engine_.createObject("Thing");
      const float x = across(random);
      const float z = across(random);
      const float s = size(random);
      o.transform().setPosition(Vec3(x, groundAt(x, z) + s * 0.5f, z));
      o.transform().setEulerAngles(Vec3(0, across(random) * 3.0f, 0));
      switch (i % 3) {
        case 0:
          o.addComponent<engine::BoxCollider>(Vec3(s, s, s * 0.7f));
          break;
        case 1:
          o.addComponent<engine::CapsuleCollider>(s * 0.2f, s);
          break;
        default:
          o.addComponent<engine::SphereCollider>(s * 0.5f);
          break;
      }
    }
    for (int i = 0; i < 10; ++i)
      physics_->fixedStep(0.02);  // as in play: the world has run a while
    // Shots from eye height in any direction, a little downwards.
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> pitch(-0.05f, 0.0f);
    for (int i = 0; i < kRays; ++i) {
      const float x = across(random) * 0.8f;
      const float z = across(random) * 0.8f;
      const float a = turn(random);
      rays_.push_back(
          {Vec3(x, groundAt(x, z) + 1.7f, z), Vec3(std::cos(a), pitch(random), std::sin(a))});
    }
  }

  engine::PhysicsWorld& physics() { return *physics_; }
  const Ray& ray(std::size_t n) const { return rays_[n % rays_.size()]; }

 private:
  float groundAt(float x, float z) const {
    return field_.heights.empty() ? 0.0f : field_.heightAt(x, z);
  }

  engine::Engine engine_;
  engine::PhysicsWorld* physics_ = nullptr;
  engine::HeightField field_;
  std::vector<Ray> rays_;
};

void raycastIn(benchmark::State& state, bool terrain) {
  RayScene scene(terrain);
  if (scene.physics().colliderCount() != kColliders) return state.SkipWithError("scene incomplete");
  std::size_t n = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    const Ray& ray = scene.ray(n++);
    auto hit = scene.physics().raycast(ray.origin, ray.direction, kShotRange);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(n);
}

void BM_RaycastThousandColliders(benchmark::State& state) { raycastIn(state, false); }
BENCHMARK(BM_RaycastThousandColliders)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RaycastThousandCollidersOnTerrain(benchmark::State& state) { raycastIn(state, true); }
BENCHMARK(BM_RaycastThousandCollidersOnTerrain)->Repetitions(5)->ReportAggregatesOnly(true);

// 500 crates and balls dropped in columns of five onto a slab, so they fall, hit, stack and
// topple; the scene is rebuilt every 150 steps (3 s) so the bodies never settle into sleep.
class FallingScene {
 public:
  static constexpr int kBodies = 500;
  FallingScene() {
    engine_.log().setEcho(false);
    physics_ = &engine_.provide(std::make_unique<engine::PhysicsWorld>(engine_));
    engine::GameObject& ground = engine_.createObject("Ground");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<engine::BoxCollider>(Vec3(100.0f, 1.0f, 100.0f));
    for (int i = 0; i < kBodies; ++i) {
      engine::GameObject& o = engine_.createObject("Body");
      const int column = i / 5;
      const int level = i % 5;
      o.transform().setPosition(Vec3(static_cast<float>(column % 10) * 2.5f - 12.0f,
                                     1.0f + 1.5f * level,
                                     static_cast<float>(column / 10) * 2.5f - 12.0f));
      o.transform().setEulerAngles(Vec3(7.0f * level, 13.0f * i, 0.0f));
      if (i % 2 == 0) {
        o.addComponent<engine::BoxCollider>();
      } else {
        o.addComponent<engine::SphereCollider>(0.5f);
      }
      o.addComponent<engine::RigidBody>(5.0f);
    }
  }
  engine::PhysicsWorld& physics() { return *physics_; }

 private:
  engine::Engine engine_;
  engine::PhysicsWorld* physics_ = nullptr;
};

void BM_PhysicsStep500Bodies(benchmark::State& state) {
  constexpr int kStepsPerScene = 150;
  auto scene = std::make_unique<FallingScene>();
  int steps = 0;
  for (auto _ : state) {
    if (steps++ == kStepsPerScene) {
      state.PauseTiming();
      scene.reset();
      scene = std::make_unique<FallingScene>();
      steps = 1;
      state.ResumeTiming();
    }
    scene->physics().fixedStep(0.02);
  }
}
BENCHMARK(BM_PhysicsStep500Bodies)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
