// Start-up and scene loading of the hunt build, headless, as the executable does them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/game.h"
#include "engine/nav/nav_world.h"

namespace {

app::Options headlessOptions(const std::filesystem::path& prefs) {
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.prefsPath = prefs.string();
  return options;
}

std::filesystem::path freshPrefs() {
  const auto dir =
      std::filesystem::temp_directory_path() / ("wildscope-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir / "prefs.sqlite";
}

// From nothing to the main menu's first frame: platform, data files, build, splash, menu.
void BM_StartupToMainMenu(benchmark::State& state) {
  const auto prefs = freshPrefs();
  for (auto _ : state) {
    app::Game game(headlessOptions(prefs), WILDSCOPE_SOURCE_CONTENT_DIR, true);
    game.engine().log().setEcho(false);
    game.engine().loadSceneNow(1);
    game.engine().step(1.0 / 60.0);
    benchmark::DoNotOptimize(game.engine().activeSceneName());
  }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

// Loading one mission scene, its navigation bake included.
void BM_LoadMissionScene(benchmark::State& state) {
  const auto prefs = freshPrefs();
  app::Game game(headlessOptions(prefs), WILDSCOPE_SOURCE_CONTENT_DIR, true);
  game.engine().log().setEcho(false);
  const int scene = game.engine().sceneIndex("Pine Forest");
  for (auto _ : state) {
    game.engine().loadSceneNow(scene);
    benchmark::DoNotOptimize(game.engine().service<engine::NavWorld>().hasSurface());
  }
}
BENCHMARK(BM_LoadMissionScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
