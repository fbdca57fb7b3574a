// Frame time of a hunting scene (hilly terrain, sky, sun with shadows, 20 walking animal models,
// rocks, one outlined animal) at 1280 x 720 in a real window. Without a DISPLAY it starts its own
// Xvfb (Mesa's software renderer then does the drawing); it skips when neither can be had.
// WILDSCOPE_BENCH_SHOT=path.png writes one frame to a PNG, to look at.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/colliders.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "kits/outline/outline.h"
#include "tests/engine/render_gl/virtual_display.h"

namespace {

using namespace engine;

HeightField hills(int samples, float cell) {
  HeightField field{samples, samples, cell, Vec3(-0.5f * cell * static_cast<float>(samples - 1), 0.0f, -10.0f), {}};
  for (int z = 0; z < samples; ++z) {
    for (int x = 0; x < samples; ++x) {
      const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
      field.heights.push_back(2.0f * std::sin(fx * 0.11f) * std::cos(fz * 0.07f) + 0.4f * std::sin(fx * 0.5f + fz * 0.3f));
    }
  }
  return field;
}

void buildScene(Engine& engine) {
  engine.service<RenderSettings>().skyMaterial = std::make_shared<SkyMaterial>();
  GameObject& eye = engine.createObject("Eye");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0.0f, 6.0f, -8.0f});
  eye.transform().lookAt({0.0f, 1.0f, 30.0f});
  eye.addComponent<Camera>().fieldOfView = 50.0f;
  eye.addComponent<kit::OutlineRenderer>();
  engine.createObject("Sun").transform().setEulerAngles({45.0f, 35.0f, 0.0f});
  engine.find("Sun")->addComponent<Light>();
  const HeightField field = hills(129, 1.0f);
  engine.createObject("Ground").addComponent<TerrainCollider>(field);
  for (int i = 0; i < 20; ++i) {
    GameObject& animal = engine.createObject("Animal" + std::to_string(i));
    const float x = static_cast<float>(i % 5) * 6.0f - 12.0f, z = 12.0f + static_cast<float>(i / 5) * 8.0f;
    animal.transform().setPosition({x, field.heightAt(x, z), z});
    animal.transform().setEulerAngles({0.0f, static_cast<float>(i) * 37.0f, 0.0f});
    animal.addComponent<ProceduralModel>().parts = ProceduralModel::quadruped({0.6f, 0.7f, 1.5f}, {0.55f, 0.38f, 0.22f, 1.0f});
    animal.addComponent<CapsuleCollider>(0.5f, 1.6f);
    auto& clips = animal.addComponent<ClipPlayer>();
    clips.addClip("Walk", 1.0 + 0.05 * i, WrapMode::Loop);
    clips.addClip("Run", 0.6, WrapMode::Loop);
    clips.play(i % 3 == 0 ? "Run" : "Walk");
    if (i == 7) animal.addComponent<kit::OutlineHighlighter>().setOnTarget(true);
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& rock = engine.createObject("Rock" + std::to_string(i));
    const float x = static_cast<float>(i) * 7.0f - 25.0f, z = 20.0f + static_cast<float>((i * 13) % 20);
    rock.transform().setPosition({x, field.heightAt(x, z), z});
    rock.addComponent<BoxCollider>(Vec3(1.5f, 1.2f, 2.0f));
  }
}

void BM_RenderHuntScene(benchmark::State& state) {
  wildscope::testing::VirtualDisplay display;
  if (!display.available()) {
    state.SkipWithError(display.problem().c_str());
    return;
  }
  Engine engine;
  engine.log().setEcho(false);
  auto window = Window::open(engine, {.width = 1280, .height = 720});
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  provideRenderServices(engine, window->width(), window->height());
  engine.provide(std::make_unique<Device>(engine.log(), true));
  buildScene(engine);
  Renderer renderer(engine);
  for (auto _ : state) {
    engine.step(1.0 / 60.0);
    renderer.render(window->width(), window->height());
    window->swap();  // a software GL finishes the frame to hand it to the X server
  }
  state.counters["shapes"] = renderer.stats().shapes;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("WILDSCOPE_BENCH_SHOT")) {
    renderer.render(window->width(), window->height());
    renderer.screenshot(shot);
  }
}
BENCHMARK(BM_RenderHuntScene)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
