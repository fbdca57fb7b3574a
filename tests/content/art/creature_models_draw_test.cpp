// The six hunt species drawn from their model files through a scope's field of view on a plain
// ground, in a real window on a virtual X display: each covers a sensible patch of the picture in
// its own colours. The frames at 50, 100 and 150 m go to animal_shots/ in the build tree, to look
// at. Skipped where no display and no Xvfb can be had.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/art/creature_models.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "tests/content/models_fixture.h"
#include "tests/engine/render/gl/display_test.h"

// Mesa and D-Bus keep allocations that only their module unload at exit frees, and that leave no
// stack to suppress by; leak checking is off for this program alone (the other sanitizer checks
// stay on).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kScopeFieldOfView = 9.0f;  // the first rifle's closest zoom, degrees
constexpr float kEyeHeight = 1.6f;

struct Rgb {
  int r, g, b;
};
using Picture = std::vector<Rgb>;
using Colour = std::function<bool(const Rgb&)>;

// Colour families as lit pixels show them.
bool orange(const Rgb& p) { return p.r > 120 && p.r > p.g + 35 && p.g > p.b + 15; }
bool black(const Rgb& p) { return p.r < 55 && p.g < 55 && p.b < 55; }
bool green(const Rgb& p) { return p.g > p.r + 20 && p.g > p.b + 10; }
bool white(const Rgb& p) { return p.r > 175 && p.g > 175 && p.b > 165; }
bool dark(const Rgb& p) { return p.r < 100 && p.g < 90 && p.b < 80; }
bool brown(const Rgb& p) { return p.r > p.g + 12 && p.g > p.b + 5 && p.r < 190 && p.r > 50; }
bool pale(const Rgb& p) { return p.r > 165 && p.g > 150 && p.b > 120; }
bool greyBrown(const Rgb& p) {
  return p.r >= p.b && p.r - p.b < 60 && p.r > 70 && p.r < 200 && std::abs(p.r - p.g) < 35;
}
bool tawny(const Rgb& p) { return p.r > 140 && p.g > 90 && p.r > p.g + 15 && p.g > p.b + 20; }

struct Species {
  const char* model;
  float height;  // of its root above the ground: birds fly
  int fewest;    // pixels it covers at 100 m
  int most;
  std::vector<std::pair<const char*, Colour>> colours;
};

class CreatureModelsDrawTest : public wildscope::testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    engine.log().setEcho(false);
    window = wildscope::testing::openRenderWindow(engine, kWidth, kHeight);
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    content::testing::provideModels(engine);
    renderer = std::make_unique<Renderer>(engine);
    GameObject& eye = engine.createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.0f, kEyeHeight, 0.0f});
    auto& camera = eye.addComponent<Camera>();
    camera.fieldOfView = kScopeFieldOfView;
    camera.clearMode = ClearMode::SolidColour;
    camera.backgroundColour = Vec4(0.55f, 0.7f, 0.85f, 1.0f);
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({40.0f, 30.0f, 0.0f});
    sun.addComponent<Light>();
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.05f, 100.0f});
    ground.addComponent<ProceduralModel>().parts = {
        ModelPart{.size = {400.0f, 0.1f, 400.0f}, .colour = {0.42f, 0.45f, 0.38f, 1.0f}}};
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  Picture frame(const fs::path& path) {
    engine.step(1.0 / 60.0);
    renderer->render(window->width(), window->height());
    EXPECT_TRUE(renderer->screenshot(path.string()));
    window->swap();
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(path.string().c_str(), &w, &h, &n, 3);
    Picture picture;
    if (!rgb) return picture;
    for (int i = 0; i < w * h; ++i) picture.push_back({rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]});
    stbi_image_free(rgb);
    return picture;
  }

  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

bool differs(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

TEST_F(CreatureModelsDrawTest, EachSpeciesShowsItsShapeAndColoursThroughTheScope) {
  const fs::path shots = fs::current_path() / "animal_shots";
  fs::create_directories(shots);
  const std::vector<Species> table = {
      {"stag", 0.0f, 400, 6000, {{"brown", brown}, {"pale rump", pale}}},
      {"rabbit", 0.0f, 20, 800, {{"grey-brown", greyBrown}}},
      {"lion", 0.0f, 400, 6000, {{"tawny", tawny}}},
      {"tiger", 0.0f, 400, 6000, {{"orange", orange}, {"black", black}}},
      {"eagle", 1.5f, 80, 5000, {{"white head", white}, {"dark body", dark}}},
      {"duck", 1.5f, 30, 1500, {{"green head", green}}},
  };
  for (const Species& s : table) {
    SCOPED_TRACE(s.model);
    GameObject& animal = engine.createObject(s.model);
    // Side on, the head to the right, so the head's colours face the scope.
    animal.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    content::art::showCreature(animal, s.model);
    for (float distance : {50.0f, 100.0f, 150.0f}) {
      // Aimed at the body: the camera looks along +Z, the animal stands `distance` ahead.
      animal.transform().setPosition({0.0f, s.height, distance});
      engine.require("Eye").transform().lookAt(Vec3(0.0f, s.height + 0.5f, distance));
      animal.setActive(false);
      const Picture empty = frame(shots / "probe.png");  // the same view without it
      animal.setActive(true);
      const std::string name =
          std::string(s.model) + "_" + std::to_string(static_cast<int>(distance)) + ".png";
      const Picture shot = frame(shots / name);
      ASSERT_EQ(shot.size(), empty.size());
      if (distance != 100.0f) continue;
      std::vector<Rgb> covered;
      for (std::size_t i = 0; i < shot.size(); ++i) {
        if (differs(shot[i], empty[i])) covered.push_back(shot[i]);
      }
      EXPECT_GE(static_cast<int>(covered.size()), s.fewest);
      EXPECT_LE(static_cast<int>(covered.size()), s.most);
      for (const auto& [label, is] : s.colours) {
        int count = 0;
        for (const Rgb& p : covered) count += is(p) ? 1 : 0;
        EXPECT_GE(count, std::max(3, static_cast<int>(covered.size()) / 40)) << label;
      }
    }
    engine.destroyNow(animal);
  }
  fs::remove(shots / "probe.png");
}

}  // namespace
