// Frame time of a hunting scene (hilly terrain, sky, sun with shadows, 20 walking animal models,
// rocks, one outlined animal) at 1280 x 720 in a real window, plain and with the wall-vision
// silhouette effect on. Without a DISPLAY it starts its own Xvfb (Mesa's software renderer then
// does the drawing); it skips when neither can be had.
// WILDSCOPE_BENCH_SHOT=path.png writes each case's last frame to a PNG (the case's name is put
// before the extension), to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/colliders.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/outline_source.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "tests/engine/render/gl/virtual_display.h"
#include "tests/engine/render/procedural_quadruped.h"

namespace {

using namespace engine;

constexpr int kAnimalLayer = 8;
constexpr int kRockLayer = 9;

// One outlined animal, as the outline kit lists it for the weapon camera (the engine side of
// outlines, without linking the kit).
class OneOutline : public OutlineSource {
 public:
  std::vector<OutlinedObject> marked;
  const std::vector<OutlinedObject>& outlines() const override { return marked; }
};

// The wall-vision effect's work each frame, as the game's effect does it: two images from the
// pool, two hidden helper cameras rendered once with replacement shaders (animals as depth and
// normals, terrain and rocks as depth), one "silhouette" pass over the camera's picture with
// every property set, the images given back.
class WallVision : public Behaviour {
 public:
  std::shared_ptr<Material> material = std::make_shared<Material>(kSilhouettePassShader);
  const Texture* pattern = nullptr;
  const Texture* ramp = nullptr;

  void everyFrame() override {
    Camera& host = *gameObject().getComponent<Camera>();
    auto& pool = engine().service<ImagePool>();
    RenderImage* silhouette =
        pool.borrow(host.pixelWidth(), host.pixelHeight(), {16, PixelFormat::Rgba8});
    RenderImage* occluder =
        pool.borrow(host.pixelWidth(), host.pixelHeight(), {16, PixelFormat::Rgba8});
    helper(silhouetteCamera_, host, 1u << kAnimalLayer, silhouette)
        .renderWithShader(kDepthNormalsShader, "");
    helper(occluderCamera_, host, 1u | (1u << kRockLayer), occluder)
        .renderWithShader(kDepthShader, "");
    material->setColour("_Color", {1.0f, 0.55f, 0.1f, 0.85f});
    material->setTexture("_Silhouette", silhouette);
    material->setTexture("_Occluder", occluder);
    material->setTexture("_PatternTex", pattern);
    material->setFloat("_PatternScale", 24.0f);
    material->setFloat("_PatternWeight", 0.5f);
    material->setFloat("_GlowStrength", 1.5f);
    material->setFloat("_Aspect", host.aspect());
    material->setTexture("_RampTex", ramp);
    host.queuePass(material);
    pool.giveBack(silhouette);
    pool.giveBack(occluder);
  }

 private:
  Camera& helper(Camera*& camera, const Camera& host, std::uint32_t layers, RenderImage* image) {
    if (!camera) {
      camera = &engine().createObject("Helper").addComponent<Camera>();
      camera->setEnabled(false);
    }
    camera->copyFrom(host);
    camera->transform().setPosition(host.transform().position());
    camera->transform().setRotation(host.transform().rotation());
    camera->clearMode = ClearMode::SolidColour;
    camera->backgroundColour = Vec4(0.0f);
    camera->cullingMask = layers;
    camera->targetImage = image;
    return *camera;
  }

  Camera* silhouetteCamera_ = nullptr;
  Camera* occluderCamera_ = nullptr;
};

PixelTexture stripes() {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t v = ((x + y) / 2) % 2 ? 255 : 90;
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  }
  return PixelTexture(8, 8, std::move(rgba));
}

PixelTexture warmRamp() {
  return PixelTexture(2, 1, {255, 255, 255, 255, 255, 120, 40, 255}, TextureWrap::Clamp);
}

HeightField hills(int samples, float cell) {
  HeightField field{samples,
                    samples,
                    cell,
                    Vec3(-0.5f * cell * static_cast<float>(samples - 1), 0.0f, -10.0f),
                    {}};
  for (int z = 0; z < samples; ++z) {
    for (int x = 0; x < samples; ++x) {
      const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
      field.heights.push_back(2.0f * std::sin(fx * 0.11f) * std::cos(fz * 0.07f) +
                              0.4f * std::sin(fx * 0.5f + fz * 0.3f));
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
  auto& outlines = eye.addComponent<OneOutline>();
  engine.createObject("Sun").transform().setEulerAngles({45.0f, 35.0f, 0.0f});
  engine.find("Sun")->addComponent<Light>();
  const HeightField field = hills(129, 1.0f);
  engine.createObject("Ground").addComponent<TerrainCollider>(field);
  for (int i = 0; i < 20; ++i) {
    GameObject& animal = engine.createObject("Animal" + std::to_string(i));
    animal.setLayer(kAnimalLayer);
    const float x = static_cast<float>(i % 5) * 6.0f - 12.0f,
                z = 12.0f + static_cast<float>(i / 5) * 8.0f;
    animal.transform().setPosition({x, field.heightAt(x, z), z});
    animal.transform().setEulerAngles({0.0f, static_cast<float>(i) * 37.0f, 0.0f});
    animal.addComponent<ProceduralModel>().parts =
        testing_looks::quadruped({0.6f, 0.7f, 1.5f}, {0.55f, 0.38f, 0.22f, 1.0f});
    animal.addComponent<CapsuleCollider>(0.5f, 1.6f);
    auto& clips = animal.addComponent<ClipPlayer>();
    clips.addClip("Walk", 1.0 + 0.05 * i, WrapMode::Loop);
    clips.addClip("Run", 0.6, WrapMode::Loop);
    clips.play(i % 3 == 0 ? "Run" : "Walk");
    if (i == 7) outlines.marked.push_back({&animal, {0.0f, 1.0f, 0.0f, 1.0f}});
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& rock = engine.createObject("Rock" + std::to_string(i));
    rock.setLayer(kRockLayer);
    const float x = static_cast<float>(i) * 7.0f - 25.0f,
                z = 20.0f + static_cast<float>((i * 13) % 20);
    rock.transform().setPosition({x, field.heightAt(x, z), z});
    rock.addComponent<BoxCollider>(Vec3(1.5f, 1.2f, 2.0f));
  }
}

std::string shotPath(const char* base, const std::string& name) {
  std::string path = base;
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path + "_" + name
                                  : path.substr(0, dot) + "_" + name + path.substr(dot);
}

void renderHuntScene(benchmark::State& state, bool wallVision) {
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
  const PixelTexture pattern = stripes();
  const PixelTexture ramp = warmRamp();
  if (wallVision) {
    auto& effect = engine.find("Eye")->addComponent<WallVision>();
    effect.pattern = &pattern;
    effect.ramp = &ramp;
  }
  Renderer renderer(engine);
  // The process's CPU time over all its threads (the software renderer's included) tells the
  // work a frame costs even when a busy machine stretches the wall time.
  const std::clock_t cpuBefore = std::clock();
  for (auto _ : state) {
    engine.step(1.0 / 60.0);
    renderer.render(window->width(), window->height());
    window->swap();  // a software GL finishes the frame to hand it to the X server
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  state.counters["all_threads_ms"] =
      1000.0 * cpuSeconds /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["shapes"] = renderer.stats().shapes;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("WILDSCOPE_BENCH_SHOT")) {
    renderer.render(window->width(), window->height());
    renderer.screenshot(shotPath(shot, wallVision ? "wall_vision" : "plain"));
  }
}

void BM_RenderHuntScene(benchmark::State& state) { renderHuntScene(state, false); }
void BM_RenderHuntSceneWithWallVision(benchmark::State& state) { renderHuntScene(state, true); }
BENCHMARK(BM_RenderHuntScene)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RenderHuntSceneWithWallVision)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
