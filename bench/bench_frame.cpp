// Frame time of the real game: the release game's windowed mission scene (its own terrain, trees,
// rocks, plants, ponds and sky from the content folder) with 20 of its animals stopped in front of
// the player's camera, at 1280 x 720 under Xvfb, at each graphics quality. Without a DISPLAY it
// starts its own Xvfb (Mesa's software renderer then draws); it skips when neither can be had.
// Each case reports the median over its frames of the wall time, the main thread's CPU time and
// the CPU time of all the process's threads (llvmpipe's rasterisers included).
// WILDSCOPE_BENCH_SHOT=path.png writes each case's last frame to a PNG (the case's name is put
// before the extension), to look at.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_quality.h"
#include "game/mission/animal_controller.h"
#include "tests/engine/render/gl/virtual_display.h"

namespace {

constexpr int kAnimals = 20;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

const engine::Camera* screenCamera(engine::Engine& engine) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : engine.findObjectsOfType<engine::Camera>()) {
    if (!c->enabled() || c->targetImage || !c->gameObject().activeInHierarchy()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

// Stops up to 20 of the scene's animals and stands them on the ground in five rows of four,
// 12 to 60 m in front of the camera, facing across the view; their clips keep playing.
int placeAnimals(engine::Engine& engine, const engine::Camera& camera) {
  const engine::Transform& eye = camera.transform();
  engine::Vec3 forward = eye.forward();
  forward.y = 0.0f;
  forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : engine::Vec3(0, 0, 1);
  const engine::Vec3 right{forward.z, 0.0f, -forward.x};
  auto& physics = engine.service<engine::PhysicsWorld>();
  int placed = 0;
  for (AnimalController* animal : engine.findObjectsOfType<AnimalController>()) {
    if (placed == kAnimals) break;
    animal->setEnabled(false);
    const float ahead = 12.0f + 12.0f * static_cast<float>(placed / 4);
    const float across = (static_cast<float>(placed % 4) - 1.5f) * 0.3f * ahead;
    engine::Vec3 at = eye.position() + forward * ahead + right * across;
    if (auto hit = physics.raycast(at + engine::Vec3(0, 200, 0), {0, -1, 0}, 400.0f,
                                   engine::layerMask({0})))
      at.y = hit->point.y;
    engine::Transform& t = animal->transform();
    t.setPosition(at);
    t.setEulerAngles({0.0f, static_cast<float>(placed) * 37.0f, 0.0f});
    ++placed;
  }
  return placed;
}

std::string shotPath(const char* base, const std::string& name) {
  std::string path = base;
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path + "_" + name
                                  : path.substr(0, dot) + "_" + name + path.substr(dot);
}

// Arguments: the quality level (0 Low, 1 Medium, 2 High) and the mission scene (0 Pine Forest,
// 1 Savanna).
void BM_MissionFrame(benchmark::State& state) {
  wildscope::testing::VirtualDisplay display;
  if (!display.available()) {
    state.SkipWithError(display.problem().c_str());
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() /
                   ("wildscope-bench-frame-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::Options options;
  options.seed = 1;
  options.prefsPath = (dir / "prefs.sqlite").string();
  app::Game game(options, WILDSCOPE_SOURCE_CONTENT_DIR, false);
  engine::Engine& engine = game.engine();
  engine.log().setEcho(false);
  if (!game.windowed()) {
    state.SkipWithError("no window");
    return;
  }
  const char* scene = state.range(1) == 0 ? "Pine Forest" : "Savanna";
  engine.service<engine::GraphicsQuality>().setLevel(
      static_cast<engine::QualityLevel>(state.range(0)));
  engine.loadSceneNow(engine.sceneIndex(scene));
  const double dt = 1.0 / 60.0;
  for (int i = 0; i < 30; ++i) game.stepFrame(dt);  // animals spawned, first uploads done
  const engine::Camera* camera = screenCamera(engine);
  if (!camera) {
    state.SkipWithError("no camera draws on the screen");
    return;
  }
  const int animals = placeAnimals(engine, *camera);
  for (int i = 0; i < 10; ++i) game.stepFrame(dt);

  std::vector<double> wall, mainCpu, allCpu;
  for (auto _ : state) {
    const double w = seconds(CLOCK_MONOTONIC), m = seconds(CLOCK_THREAD_CPUTIME_ID),
                 a = seconds(CLOCK_PROCESS_CPUTIME_ID);
    game.stepFrame(dt);
    wall.push_back(seconds(CLOCK_MONOTONIC) - w);
    mainCpu.push_back(seconds(CLOCK_THREAD_CPUTIME_ID) - m);
    allCpu.push_back(seconds(CLOCK_PROCESS_CPUTIME_ID) - a);
  }
  state.counters["median_wall_ms"] = 1000.0 * median(wall);
  state.counters["median_fps"] = 1.0 / std::max(median(wall), 1e-9);
  state.counters["main_cpu_ms"] = 1000.0 * median(mainCpu);
  state.counters["all_cpu_ms"] = 1000.0 * median(allCpu);
  state.counters["animals"] = animals;
  if (const char* shot = std::getenv("WILDSCOPE_BENCH_SHOT")) {
    std::string error;
    game.screenshot(
        shotPath(shot, std::string(scene == std::string("Savanna") ? "savanna" : "pine") + "_q" +
                           std::to_string(state.range(0))),
        error);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MissionFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"quality", "scene"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
