// Frame time of the real game: the release game's windowed mission, reached the player's way
// (main menu, mission list, shop, the objectives' Play) on a fresh store, with 20 animals
// stopped in front of the player's camera, at 1280 x 720 under Xvfb, at each graphics quality.
// The mission per scene is the first one played by day in clear weather with the most animals
// (read from the content's missions.json). A mission's opening spawns only a few animals; the
// bench stands those first and tops the rows up to 20 with more of the mission's own species.
// Without a DISPLAY it starts its own Xvfb (Mesa's software renderer then draws); it skips when
// neither can be had. Each case reports the median over its frames of the wall time, the main
// thread's CPU time and the CPU time of all the process's threads (llvmpipe's rasterisers
// included), the animals in view and how many of them the mission spawned itself.
// WILDSCOPE_BENCH_SHOT=path.png writes each case's last frame to a PNG (the case's name is put
// before the extension), to look at. WILDSCOPE_BENCH_ANIMALS=n stands n animals instead of 20
// (the mission's own count or less: no top-up).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/bot_skills.h"
#include "app/game.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_quality.h"
#include "engine/ui/ui_events.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"
#include "kits/spline/spline_follower.h"
#include "tests/engine/render/gl/virtual_display.h"

namespace {

constexpr int kAnimals = 20;
constexpr double kDt = 1.0 / 60.0;
constexpr long kFramesBetweenMenuActions = 20;  // each screen settles first, as for a player
constexpr long kMostFramesToTheMission = 3000;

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

int animalsWanted() {
  const char* text = std::getenv("WILDSCOPE_BENCH_ANIMALS");
  if (!text || !*text) return kAnimals;
  return std::clamp(std::atoi(text), 0, 200);
}

// The first mission on `scene` played by day in clear weather with the most animals: the light
// and the weather stay those the scene is usually measured in. 0 when there is none.
int missionOn(const std::string& scene) {
  std::ifstream file(std::string(WILDSCOPE_SOURCE_CONTENT_DIR) + "/data/missions.json");
  const nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
  if (data.is_discarded() || !data.contains("missions")) return 0;
  int best = 0;
  int most = -1;
  for (const nlohmann::json& m : data["missions"]) {
    if (m.value("scene", "") != scene || m.value("timeOfDay", "") != "day" ||
        m.value("weather", "") != "clear") {
      continue;
    }
    if (m.value("animalTotal", 0) > most) {
      most = m.value("animalTotal", 0);
      best = m.value("number", 0);
    }
  }
  return best;
}

const engine::Camera* screenCamera(engine::Engine& engine) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : engine.findObjectsOfType<engine::Camera>()) {
    if (!c->enabled() || c->targetImage || !c->gameObject().activeInHierarchy()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

// The mission's opening: what its loader spawns before the first replacement.
int openingSize() {
  const LevelLoader* loader = LevelLoader::UsualIns.get();
  if (!loader) return 0;
  return std::min(loader->WavesController.ActiveAtOnce, static_cast<int>(loader->Enemies.size()));
}

bool openingSpawned(engine::Engine& engine) {
  const int opening = openingSize();
  return opening > 0 &&
         static_cast<int>(engine.findObjectsOfType<AnimalController>().size()) >= opening;
}

// The player's way into mission `mission`: one menu action every few frames, as the autoplay
// bot goes, until Play has been pressed and the mission's opening animals are all out. Empty on
// success, else where it got stuck.
std::string playMission(app::Game& game, int mission) {
  engine::Engine& engine = game.engine();
  auto& ui = engine.service<engine::UiEvents>();
  bool played = false;
  for (long frame = 1; frame <= kMostFramesToTheMission; ++frame) {
    game.stepFrame(kDt);
    if (played && !ui.findButton("Play") && openingSpawned(engine)) return "";
    if (app::skipShowingAd(engine) || frame % kFramesBetweenMenuActions != 0) continue;
    const std::string& scene = engine.activeSceneName();
    if (ui.findButton("Play")) {
      played = app::pressButton(engine, "Play") || played;
    } else if (app::pressButton(engine, "Accept")) {
      // a fresh store's notice first, wherever it shows
    } else if (scene == game::names::hunt::kMainMenu) {
      app::pressButton(engine, "Hunt");
    } else if (scene == game::names::hunt::kMissionList) {
      engine::Button* button = ui.findButton("SelectLevel", engine::OpArg(mission));
      if (button && button->canClick()) ui.press(*button);
    } else if (scene == game::names::hunt::kWeaponShop) {
      app::pressButton(engine, "LoadScene");
    }
  }
  return "stuck in \"" + engine.activeSceneName() + "\" (" + (played ? "Play pressed, " : "") +
         std::to_string(engine.findObjectsOfType<AnimalController>().size()) + " of " +
         std::to_string(openingSize()) + " animals out)";
}

// Holds an animal where it is put: its brain, its route walker, its path agent and its flight
// all stop; its clips keep playing.
void standStill(AnimalController& animal) {
  animal.setEnabled(false);
  engine::GameObject& object = animal.gameObject();
  if (auto* walker = object.getComponent<Petrol>()) walker->setEnabled(false);
  if (auto* agent = object.getComponent<engine::NavAgent>()) agent->setEnabled(false);
  if (auto* flight = object.getComponent<kit::SplineFollower>()) flight->setEnabled(false);
}

// `wanted` animals: the mission's own first, then more of its own species (the loader's spawn
// list, in turn) until there are enough.
std::vector<AnimalController*> gatherAnimals(engine::Engine& engine, int wanted) {
  std::vector<AnimalController*> animals = engine.findObjectsOfType<AnimalController>();
  if (static_cast<int>(animals.size()) > wanted) animals.resize(static_cast<std::size_t>(wanted));
  const LevelLoader* loader = LevelLoader::UsualIns.get();
  if (!loader || loader->Enemies.empty()) return animals;
  for (std::size_t i = 0; static_cast<int>(animals.size()) < wanted; ++i) {
    engine::GameObject& object = engine.instantiate(loader->Enemies[i % loader->Enemies.size()]);
    animals.push_back(&object.requireComponent<AnimalController>());
  }
  return animals;
}

// Stands the animals on the ground in rows of four, 12 m apart from 12 m in front of the camera,
// facing across the view. Each row is shifted sideways by a fifth of the spacing, so no animal
// stands right behind another one.
void placeAnimals(engine::Engine& engine, const engine::Camera& camera,
                  const std::vector<AnimalController*>& animals) {
  const engine::Transform& eye = camera.transform();
  engine::Vec3 forward = eye.forward();
  forward.y = 0.0f;
  forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : engine::Vec3(0, 0, 1);
  const engine::Vec3 right{forward.z, 0.0f, -forward.x};
  auto& physics = engine.service<engine::PhysicsWorld>();
  int placed = 0;
  for (AnimalController* animal : animals) {
    standStill(*animal);
    const int row = placed / 4;
    const float ahead = 12.0f + 12.0f * static_cast<float>(row);
    const float across =
        (static_cast<float>(placed % 4) - 1.5f + 0.2f * static_cast<float>(row % 5 - 2)) * 0.45f *
        ahead;
    engine::Vec3 at = eye.position() + forward * ahead + right * across;
    if (auto hit = physics.raycast(at + engine::Vec3(0, 200, 0), {0, -1, 0}, 400.0f,
                                   engine::layerMask({0})))
      at.y = hit->point.y;
    engine::Transform& t = animal->transform();
    t.setPosition(at);
    t.setEulerAngles({0.0f, static_cast<float>(placed) * 37.0f, 0.0f});
    ++placed;
  }
}

std::string shotPath(const char* base, const std::string& name) {
  std::string path = base;
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path + "_" + name
                                  : path.substr(0, dot) + "_" + name + path.substr(dot);
}

// A fresh store: the mission open (the ones before it counted cleared) and the quality chosen.
void prepareStore(engine::Engine& engine, int mission, engine::QualityLevel quality) {
  auto& prefs = engine.service<engine::Prefs>();
  prefs.setInt(game::keys::kUnlockLevel, mission - 1);
  prefs.setInt(game::keys::kGraphicsQuality, static_cast<int>(quality));
  engine.service<engine::GraphicsQuality>().setLevel(quality);
}

// Arguments: the quality level (0 Low, 1 Medium, 2 High) and the mission scene (0 Pine Forest,
// 1 Savanna).
void BM_MissionFrame(benchmark::State& state) {
  wildscope::testing::VirtualDisplay display;
  if (!display.available()) {
    state.SkipWithError(display.problem().c_str());
    return;
  }
  const std::string scene = state.range(1) == 0 ? "Pine Forest" : "Savanna";
  const int mission = missionOn(scene);
  if (mission == 0) {
    state.SkipWithError(("no day mission on " + scene + " in missions.json").c_str());
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() /
                   ("wildscope-bench-frame-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)>
      cleanup(&dir, [](const std::filesystem::path* d) { std::filesystem::remove_all(*d); });
  app::Options options;
  options.seed = 1;
  options.prefsPath = (dir / "prefs.sqlite").string();
  {
    app::Game game(options, WILDSCOPE_SOURCE_CONTENT_DIR, false);
    engine::Engine& engine = game.engine();
    engine.log().setEcho(false);
    if (!game.windowed()) {
      state.SkipWithError("no window");
      return;
    }
    prepareStore(engine, mission, static_cast<engine::QualityLevel>(state.range(0)));
    if (const std::string stuck = playMission(game, mission); !stuck.empty()) {
      state.SkipWithError(("mission " + std::to_string(mission) + ": " + stuck).c_str());
      return;
    }
    if (engine.activeSceneName() != scene) {
      state.SkipWithError(("mission " + std::to_string(mission) + " plays on \"" +
                           engine.activeSceneName() + "\", not \"" + scene + "\"")
                              .c_str());
      return;
    }
    const int missionAnimals =
        static_cast<int>(engine.findObjectsOfType<AnimalController>().size());
    for (int i = 0; i < 10; ++i) game.stepFrame(kDt);  // first uploads done
    const engine::Camera* camera = screenCamera(engine);
    if (!camera) {
      state.SkipWithError("no camera draws on the screen");
      return;
    }
    const std::vector<AnimalController*> animals = gatherAnimals(engine, animalsWanted());
    placeAnimals(engine, *camera, animals);
    for (int i = 0; i < 10; ++i) game.stepFrame(kDt);

    std::vector<double> wall, mainCpu, allCpu;
    for (auto _ : state) {
      const double w = seconds(CLOCK_MONOTONIC), m = seconds(CLOCK_THREAD_CPUTIME_ID),
                   a = seconds(CLOCK_PROCESS_CPUTIME_ID);
      game.stepFrame(kDt);
      wall.push_back(seconds(CLOCK_MONOTONIC) - w);
      mainCpu.push_back(seconds(CLOCK_THREAD_CPUTIME_ID) - m);
      allCpu.push_back(seconds(CLOCK_PROCESS_CPUTIME_ID) - a);
    }
    state.counters["median_wall_ms"] = 1000.0 * median(wall);
    state.counters["median_fps"] = 1.0 / std::max(median(wall), 1e-9);
    state.counters["main_cpu_ms"] = 1000.0 * median(mainCpu);
    state.counters["all_cpu_ms"] = 1000.0 * median(allCpu);
    state.counters["animals"] = static_cast<double>(animals.size());
    state.counters["mission_animals"] = missionAnimals;
    state.counters["mission"] = mission;
    if (const char* shot = std::getenv("WILDSCOPE_BENCH_SHOT")) {
      std::string error;
      game.screenshot(shotPath(shot, std::string(scene == "Savanna" ? "savanna" : "pine") + "_q" +
                                         std::to_string(state.range(0))),
                      error);
    }
  }
}
BENCHMARK(BM_MissionFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"quality", "scene"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
