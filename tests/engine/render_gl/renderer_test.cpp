// The renderer in a real window on a virtual X display: a small scene is drawn, written to a
// PNG and read back. Skipped where no display and no Xvfb can be had.
#include "engine/render/gl/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/physics/colliders.h"
#include "engine/render/gl/window.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "engine/render/scope_overlay.h"
#include "kits/outline/outline.h"
#include "tests/engine/render_gl/virtual_display.h"

// Mesa and D-Bus keep allocations that only their module unload at exit frees, and that leave no
// stack to suppress by; leak checking is off for this program alone (the other sanitizer checks
// stay on).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace engine;

constexpr Vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};  // appears nowhere else in the scene

// Pixels are packed as three bytes each, row after row with the top row first, as stb_image
// delivers them. When loading fails rgb stays empty, so callers can tell a missing file from a
// picture.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  static Image load(const std::string& path) {
    Image image;
    int channels = 0;
    // The last argument forces three bytes per pixel whatever the PNG holds, while channels
    // receives the file's own count and isn't used. The buffer belongs to stb_image, so it is
    // copied into rgb before being freed.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width * image.height * 3));
    stbi_image_free(data);
    return image;
  }
  // The index isn't checked, so x and y must lie inside a loaded image. In a 320-wide image pixel
  // (2, 1) starts at byte (320 + 2) * 3 = 966. The pointer is good only until rgb changes.
  const unsigned char* at(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
  // Counts the pixels whose three channels each lie within tolerance of the colour scaled to
  // 0..255. For magenta and the default of 24, red and blue must be at least 231 and green at most
  // 24, which leaves room for blended edges.
  int count(Vec3 colour, int tolerance = 24) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
      bool match = true;
      for (int c = 0; c < 3; ++c) match = match && std::abs(rgb[i + c] - static_cast<int>(colour[c] * 255.0f)) <= tolerance;
      n += match ? 1 : 0;
    }
    return n;
  }
  // Compares each byte with the same channel of the first pixel (i % 3). An empty image counts as
  // uniform, so a check that a frame isn't uniform also fails when nothing was loaded.
  bool uniform() const {
    for (std::size_t i = 3; i < rgb.size(); ++i) {
      if (rgb[i] != rgb[i % 3]) return false;
    }
    return true;
  }
};

// Heights go in row by row, x changing fastest, and stay within 0.6 of zero. With 33 samples one
// unit apart, the field spans x from -16 to 16 and z from -4 to 28.
HeightField hills() {
  HeightField field{33, 33, 1.0f, Vec3(-16.0f, 0.0f, -4.0f), {}};
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x) {
      field.heights.push_back(0.6f * std::sin(static_cast<float>(x) * 0.4f) * std::cos(static_cast<float>(z) * 0.3f));
    }
  }
  return field;
}

class RendererTest : public ::testing::Test {
 protected:
  // One display serves the whole suite, while each test gets a fresh fixture with its own engine,
  // window and renderer.
  static void SetUpTestSuite() { display_ = new wildscope::testing::VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    // GTEST_SKIP leaves SetUp at once and the test body isn't run, but TearDown still is. It then
    // resets two null pointers, which does nothing.
    if (!display_->available()) GTEST_SKIP() << display_->problem();
    engine.log().setEcho(false);
    window = Window::open(engine, {.width = 320, .height = 240});
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    // Services come before the renderer and the scene, since buildScene looks up RenderSettings on
    // the engine.
    provideRenderServices(engine, window->width(), window->height());
    engine.provide(std::make_unique<Device>(engine.log(), true));
    renderer = std::make_unique<Renderer>(engine);
    buildScene();
  }
  void TearDown() override {
    // The renderer goes first because GL objects can be released only while the window's context
    // exists. Both are built on the engine, which is still alive here as a fixture member.
    renderer.reset();
    window.reset();
  }

  // Ground, Rock and Target have colliders and no models; these are the three shapes the tests
  // count. A new collider here changes those counts.
  void buildScene() {
    auto sky = std::make_shared<SkyMaterial>();
    engine.service<RenderSettings>().skyMaterial = sky;
    GameObject& eye = engine.createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.0f, 4.0f, -6.0f});
    eye.transform().lookAt({0.0f, 1.0f, 6.0f});
    eye.addComponent<Camera>();
    outlines = &eye.addComponent<kit::OutlineRenderer>();
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    sun.addComponent<Light>();
    engine.createObject("Ground").addComponent<TerrainCollider>(hills());
    GameObject& rock = engine.createObject("Rock");
    rock.transform().setPosition({2.5f, 1.0f, 6.0f});
    rock.addComponent<BoxCollider>(Vec3(1.5f));
    target = &engine.createObject("Target");
    target->transform().setPosition({-2.0f, 1.2f, 6.0f});
    target->addComponent<SphereCollider>(0.8f);
    auto& highlighter = target->addComponent<kit::OutlineHighlighter>();
    highlighter.colour = kMagenta;
  }

  Image frame(const std::string& name) {
    engine.step(1.0 / 60.0);  // the outline renderer gathers in the frame's GUI pass
    // The order matters: step lets components gather what they draw, render fills the back buffer,
    // and the screenshot is taken before swap, after which that buffer's contents are undefined.
    renderer->render(window->width(), window->height());
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(renderer->screenshot(path, &error)) << error;
    window->swap();
    Image image = Image::load(path);
    std::filesystem::remove(path);
    return image;
  }

  static wildscope::testing::VirtualDisplay* display_;
  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  // Both pointers refer to things the engine holds, and buildScene sets them; they stay null when
  // SetUp skips.
  kit::OutlineRenderer* outlines = nullptr;
  GameObject* target = nullptr;
};

wildscope::testing::VirtualDisplay* RendererTest::display_ = nullptr;

TEST_F(RendererTest, DrawsTheSceneWithTheOutlineWhileTheOutlineRendererIsOn) {
  struct Case {
    bool rendererOn;
    bool highlighterOn;
    bool outlineSeen;
  };
  // The cases share one scene, so each sets both switches afresh. The outline needs both on, and
  // either one off must remove it.
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    outlines->setEnabled(c.rendererOn);
    target->getComponent<kit::OutlineHighlighter>()->setEnabled(c.highlighterOn);
    const Image image = frame("wildscope_render_test.png");
    ASSERT_EQ(image.width, window->width());
    ASSERT_EQ(image.height, window->height());
    EXPECT_FALSE(image.uniform());
    // The test is for more than 50 matching pixels, not for a single one, so the outline must be
    // really visible and a few stray matches don't count as one.
    EXPECT_EQ(image.count(Vec3(kMagenta)) > 50, c.outlineSeen)
        << "renderer " << c.rendererOn << ", highlighter " << c.highlighterOn;
  }
  // Three frames have been drawn, yet the counts are those of one, so the statistics must start
  // again with each render.
  EXPECT_EQ(renderer->stats().cameras, 1);
  EXPECT_EQ(renderer->stats().shapes, 3);  // terrain, rock, target
}

TEST_F(RendererTest, ScopeOverlayBlacksOutAllButTheCentre) {
  GameObject& zoom = engine.createObject("ZoomImage");
  zoom.addComponent<ScopeOverlay>();
  Image image = frame("wildscope_scope_test.png");
  // Channels are unsigned, so a sum of 0 means that all three are 0.
  EXPECT_EQ(image.at(0, 0)[0] + image.at(0, 0)[1] + image.at(0, 0)[2], 0);
  // This points into image.rgb, so it must be read before image is assigned the second frame
  // below.
  const unsigned char* centre = image.at(image.width / 2, image.height / 2);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 0);

  zoom.setActive(false);  // the zoom image hidden: no mask
  image = frame("wildscope_scope_test.png");
  EXPECT_GT(image.at(0, 0)[0] + image.at(0, 0)[1] + image.at(0, 0)[2], 0);
}

TEST_F(RendererTest, AModelIsDrawnFromItsPartsAndHidesItsColliders) {
  GameObject& deer = engine.createObject("Deer");
  deer.transform().setPosition({0.0f, 0.5f, 8.0f});
  deer.addComponent<ProceduralModel>().parts = ProceduralModel::quadruped({0.6f, 0.7f, 1.4f}, {0.55f, 0.38f, 0.22f, 1.0f});
  deer.addComponent<BoxCollider>(Vec3(1.0f, 2.0f, 1.5f));
  // The head is a child of the deer, so the test covers colliders below the model as well as the
  // one beside it. If both were still drawn, the count would be 3 + 6 + 2 = 11.
  GameObject& head = engine.createObject("HeadHitBox", &deer);
  head.addComponent<SphereCollider>(0.3f);
  auto& clips = deer.addComponent<ClipPlayer>();
  clips.addClip("Walk", 1.0, WrapMode::Loop);
  clips.play("Walk");
  frame("wildscope_model_test.png");
  EXPECT_EQ(renderer->stats().shapes, 3 + 6);  // the scene's three shapes and the deer's six parts
}

TEST_F(RendererTest, ScreenshotFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(renderer->screenshot("/tmp/never.png", &error));
  EXPECT_EQ(error, "nothing rendered yet");
  // With a frame rendered, the first reason no longer applies and the second failure must come
  // from the path.
  renderer->render(window->width(), window->height());
  EXPECT_FALSE(renderer->screenshot("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(RendererTest, WindowKeepsScreenAndDeviceInformed) {
  EXPECT_EQ(engine.service<Screen>().width, window->width());
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
  // SDL copies the event into its queue, so the same struct can be changed and pushed again.
  SDL_PushEvent(&event);
  window->pumpEvents();
  EXPECT_TRUE(window->minimised());
  event.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&event);
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
  int seen = 0;
  window->pumpEvents([&seen](const SDL_Event&) { ++seen; });
  EXPECT_FALSE(window->minimised());
  EXPECT_TRUE(engine.service<Device>().quitRequested());
  // At least two rather than exactly two, since SDL may queue window events of its own.
  EXPECT_GE(seen, 2);  // every event reaches the backends too
}

TEST(WindowWithoutDisplay, OpensNothingAndSaysWhy) {
  const char* saved = std::getenv("DISPLAY");
  // The value is copied because the pointer from getenv may not survive unsetenv.
  const std::string display = saved ? saved : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Engine engine;
  engine.log().setEcho(false);
  EXPECT_EQ(Window::open(engine, {}), nullptr);
  bool said = false;
  for (const auto& line : engine.log().lines()) said = said || line.text.find("no display") != std::string::npos;
  EXPECT_TRUE(said);
  // The environment belongs to the whole process, so DISPLAY is put back for tests that run later.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
