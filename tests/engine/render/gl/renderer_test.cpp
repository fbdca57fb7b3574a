// The renderer in a real window on a virtual X display: a small scene is drawn, written to a
// PNG and read back. Skipped where no display and no Xvfb can be had.
#include "engine/render/gl/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "engine/render/graphics_quality.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "engine/render/scope_overlay.h"
#include "game/classic/level_briefings.h"
#include "game/controls/wall_vision_outline_effect.h"
#include "kits/outline/outline.h"
#include "tests/engine/render/gl/display_test.h"
#include "tests/engine/render/procedural_quadruped.h"
#include "tests/temp_file.h"

// Mesa and D-Bus keep allocations that only their module unload at exit frees, and that leave no
// stack to suppress by; leak checking is off for this program alone (the other sanitizer checks
// stay on).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace engine;

constexpr Vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};  // appears nowhere else in the scene

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  static Image load(const std::string& path) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width * image.height * 3));
    stbi_image_free(data);
    return image;
  }
  const unsigned char* at(int x, int y) const {
    return &rgb[static_cast<std::size_t>((y * width + x) * 3)];
  }
  int count(Vec3 colour, int tolerance = 24) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
      bool match = true;
      for (int c = 0; c < 3; ++c)
        match = match && std::abs(rgb[i + c] - static_cast<int>(colour[c] * 255.0f)) <= tolerance;
      n += match ? 1 : 0;
    }
    return n;
  }
  Vec3 mean() const {
    Vec3 sum{0.0f};
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) sum += Vec3(rgb[i], rgb[i + 1], rgb[i + 2]);
    return sum / (255.0f * static_cast<float>(std::max<std::size_t>(rgb.size() / 3, 1)));
  }
  bool uniform() const {
    for (std::size_t i = 3; i < rgb.size(); ++i) {
      if (rgb[i] != rgb[i % 3]) return false;
    }
    return true;
  }
};

HeightField hills() {
  HeightField field{33, 33, 1.0f, Vec3(-16.0f, 0.0f, -4.0f), {}};
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x) {
      field.heights.push_back(0.6f * std::sin(static_cast<float>(x) * 0.4f) *
                              std::cos(static_cast<float>(z) * 0.3f));
    }
  }
  return field;
}

class RendererTest : public wildscope::testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    engine.log().setEcho(false);
    window = wildscope::testing::openRenderWindow(engine, 320, 240);
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    renderer = std::make_unique<Renderer>(engine);
    buildScene();
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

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

  // `presented`: as the window's frame loop renders, reading the last frame's shadows.
  Image frame(const std::string& name, bool presented = false) {
    engine.step(1.0 / 60.0);  // the outline renderer gathers in the frame's GUI pass
    Renderer::Hooks hooks;
    hooks.lastFrameShadows = presented;
    renderer->render(window->width(), window->height(), hooks);
    const std::string path = wildscope::testing::processTempFile(name).string();
    std::string error;
    EXPECT_TRUE(renderer->screenshot(path, &error)) << error;
    window->swap();
    Image image = Image::load(path);
    std::filesystem::remove(path);
    return image;
  }

  // A block high behind the camera's standard pose, its bounds wholly out of view.
  void addBlockBehindTheCamera() {
    GameObject& block = engine.createObject("Block");
    block.transform().setPosition({0.0f, 12.0f, -16.0f});
    block.addComponent<BoxCollider>(Vec3(12.0f, 4.0f, 8.0f));
  }

  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  kit::OutlineRenderer* outlines = nullptr;
  GameObject* target = nullptr;
};

// What lies beyond the quality's draw distance, and what would span less than a couple of
// pixels, is not drawn; the rest of the scene is.
TEST_F(RendererTest, LeavesOutWhatIsBeyondTheDrawDistanceOrTooSmallToSee) {
  GameObject& far = engine.createObject("FarBlock");
  far.transform().setPosition({0.0f, 20.0f, 300.0f});
  far.addComponent<BoxCollider>(Vec3(20.0f));  // about 14 pixels across at 300 m
  GameObject& speck = engine.createObject("Speck");
  speck.transform().setPosition({0.0f, 1.0f, 20.0f});
  speck.addComponent<BoxCollider>(Vec3(0.02f));
  const struct {
    QualityLevel level;
    int shapes;
  } cases[] = {{QualityLevel::Low, 3}, {QualityLevel::High, 4}};  // Low reaches 250 m
  for (const auto& c : cases) {
    engine.service<GraphicsQuality>().setLevel(c.level);
    frame("wildscope_render_distance_test.png");
    EXPECT_EQ(renderer->stats().shapes, c.shapes) << static_cast<int>(c.level);
  }
}

TEST_F(RendererTest, DrawsTheSceneWithTheOutlineWhileTheOutlineRendererIsOn) {
  struct Case {
    bool rendererOn;
    bool highlighterOn;
    bool outlineSeen;
  };
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    outlines->setEnabled(c.rendererOn);
    target->getComponent<kit::OutlineHighlighter>()->setEnabled(c.highlighterOn);
    const Image image = frame("wildscope_render_test.png");
    ASSERT_EQ(image.width, window->width());
    ASSERT_EQ(image.height, window->height());
    EXPECT_FALSE(image.uniform());
    EXPECT_EQ(image.count(Vec3(kMagenta)) > 50, c.outlineSeen)
        << "renderer " << c.rendererOn << ", highlighter " << c.highlighterOn;
  }
  EXPECT_EQ(renderer->stats().cameras, 1);
  EXPECT_EQ(renderer->stats().shapes, 3);  // terrain, rock, target
}

TEST_F(RendererTest, ScopeOverlayBlacksOutAllButTheCentre) {
  GameObject& zoom = engine.createObject("ZoomImage");
  zoom.addComponent<ScopeOverlay>();
  Image image = frame("wildscope_scope_test.png");
  EXPECT_EQ(image.at(0, 0)[0] + image.at(0, 0)[1] + image.at(0, 0)[2], 0);
  const unsigned char* centre = image.at(image.width / 2, image.height / 2);
  EXPECT_GT(centre[0] + centre[1] + centre[2], 0);

  zoom.setActive(false);  // the zoom image hidden: no mask
  image = frame("wildscope_scope_test.png");
  EXPECT_GT(image.at(0, 0)[0] + image.at(0, 0)[1] + image.at(0, 0)[2], 0);
}

TEST_F(RendererTest, AModelIsDrawnFromItsPartsAndHidesItsColliders) {
  GameObject& deer = engine.createObject("Deer");
  deer.transform().setPosition({0.0f, 0.5f, 8.0f});
  deer.addComponent<ProceduralModel>().parts =
      testing_looks::quadruped({0.6f, 0.7f, 1.4f}, {0.55f, 0.38f, 0.22f, 1.0f});
  deer.addComponent<BoxCollider>(Vec3(1.0f, 2.0f, 1.5f));
  GameObject& head = engine.createObject("HeadHitBox", &deer);
  head.addComponent<SphereCollider>(0.3f);
  auto& clips = deer.addComponent<ClipPlayer>();
  clips.addClip("Walk", 1.0, WrapMode::Loop);
  clips.play("Walk");
  frame("wildscope_model_test.png");
  EXPECT_EQ(renderer->stats().shapes, 3 + 6);  // the scene's three shapes and the deer's six parts
}

// At a render scale under 1 the world is drawn smaller and stretched over the whole window: the
// picture is laid out as at full size, block by block, not squeezed into a corner.
TEST_F(RendererTest, AScaledWorldFillsTheWindowAsAtFullSize) {
  auto& quality = engine.service<GraphicsQuality>();
  quality.setLevel(QualityLevel::High);
  ASSERT_EQ(quality.preset().renderScale, 1.0f);
  const Image full = frame("wildscope_scale_full.png");
  quality.setLevel(QualityLevel::Low);
  ASSERT_LT(quality.preset().renderScale, 1.0f);
  const Image scaled = frame("wildscope_scale_low.png");
  ASSERT_EQ(scaled.width, full.width);
  constexpr int kBlocks = 4;
  const int bw = full.width / kBlocks, bh = full.height / kBlocks;
  for (int by = 0; by < kBlocks; ++by) {
    for (int bx = 0; bx < kBlocks; ++bx) {
      Vec3 a{0.0f}, b{0.0f};
      for (int y = by * bh; y < (by + 1) * bh; ++y) {
        for (int x = bx * bw; x < (bx + 1) * bw; ++x) {
          for (int c = 0; c < 3; ++c) {
            a[c] += full.at(x, y)[c];
            b[c] += scaled.at(x, y)[c];
          }
        }
      }
      const float n = static_cast<float>(bw * bh);
      EXPECT_LT(glm::length(a / n - b / n), 40.0f) << "block " << bx << ", " << by;
    }
  }
}

TEST_F(RendererTest, ShapesOutsideTheViewAreLeftOut) {
  struct Case {
    const char* where;
    Vec3 position;
    int shapes;
  };
  GameObject& crate = engine.createObject("Crate");
  crate.addComponent<BoxCollider>(Vec3(1.0f));
  for (const Case& c :
       {Case{"in front", {0.0f, 1.0f, 4.0f}, 4}, Case{"behind the camera", {0.0f, 4.0f, -12.0f}, 3},
        Case{"far to the side", {60.0f, 1.0f, 6.0f}, 3}}) {
    crate.transform().setPosition(c.position);
    frame("wildscope_cull_test.png");
    EXPECT_EQ(renderer->stats().shapes, c.shapes) << c.where;  // terrain, rock and target besides
  }
}

// The mean brightness of the lower middle of a frame, where the ground lies.
float groundBrightness(const Image& image) {
  float sum = 0.0f;
  int n = 0;
  for (int y = image.height / 2; y < image.height; ++y) {
    for (int x = image.width / 4; x < image.width * 3 / 4; ++x, ++n)
      sum += static_cast<float>(image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2]);
  }
  return sum / static_cast<float>(n);
}

// A block high behind the camera is not in view, but its shadow on the ground ahead is.
TEST_F(RendererTest, ACasterOutOfViewStillShadowsTheGroundInView) {
  engine.find("Sun")->transform().setEulerAngles({35.0f, 0.0f, 0.0f});  // from behind the camera
  const float open = groundBrightness(frame("wildscope_shadow_open.png"));
  addBlockBehindTheCamera();
  const float shaded = groundBrightness(frame("wildscope_shadow_block.png"));
  EXPECT_EQ(renderer->stats().shapes, 3);  // the block itself is not drawn
  EXPECT_LT(shaded, open * 0.8f);
}

// A presented frame reads the shadow map drawn for the last one while the camera keeps to its
// place; after a cut, a switch of camera or in a render that asks for its own, it draws its own.
TEST_F(RendererTest, APresentedFrameReadsTheLastShadowsUntilTheCameraCuts) {
  struct Case {
    const char* change;
    bool presented;
    bool lastFrameShadows;
  };
  const Case cases[] = {
      {"none", true, true},          {"turn", true, true},   {"cut", true, false},
      {"other camera", true, false}, {"none", false, false},
  };
  GameObject& eye = *engine.find("Eye");
  for (const Case& c : cases) {
    eye.transform().setPosition({0.0f, 4.0f, -6.0f});
    eye.transform().lookAt({0.0f, 1.0f, 6.0f});
    frame("wildscope_shadow_reuse.png", true);
    const std::string change = c.change;
    if (change == "turn") eye.transform().rotate(Vec3(0.0f, 2.0f, 0.0f));
    if (change == "cut") eye.transform().setPosition({0.0f, 4.0f, 30.0f});
    GameObject* other = nullptr;
    if (change == "other camera") {
      eye.getComponent<Camera>()->setEnabled(false);
      other = &engine.createObject("Other");
      other->transform().setPosition(eye.transform().position());
      other->transform().setRotation(eye.transform().rotation());
      other->addComponent<Camera>();
    }
    frame("wildscope_shadow_reuse.png", c.presented);
    EXPECT_EQ(renderer->stats().lastFrameShadows, c.lastFrameShadows)
        << c.change << (c.presented ? ", presented" : "");
    if (other) {
      engine.destroyNow(*other);
      eye.getComponent<Camera>()->setEnabled(true);
    }
  }
  // What a cut shows has its own shadows at once: the block's, over ground that had none.
  engine.find("Sun")->transform().setEulerAngles({35.0f, 0.0f, 0.0f});
  const float open = groundBrightness(frame("wildscope_shadow_open.png", true));
  eye.transform().setPosition({0.0f, 4.0f, 60.0f});
  frame("wildscope_shadow_away.png", true);
  addBlockBehindTheCamera();
  eye.transform().setPosition({0.0f, 4.0f, -6.0f});
  EXPECT_LT(groundBrightness(frame("wildscope_shadow_block.png", true)), open * 0.8f);
}

TEST_F(RendererTest, ScreenshotFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(renderer->screenshot("/tmp/never.png", &error));
  EXPECT_EQ(error, "nothing rendered yet");
  renderer->render(window->width(), window->height());
  EXPECT_FALSE(renderer->screenshot("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(RendererTest, WindowKeepsScreenAndDeviceInformed) {
  EXPECT_EQ(engine.service<Screen>().width, window->width());
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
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
  EXPECT_GE(seen, 2);  // every event reaches the backends too
}

// A wall on the occluder layer with a ball on the wall-vision layer behind it, another ball in the
// open, seen by a camera carrying the wall-vision effect (the outline renderer off, so only the
// effect paints flat colours).
class WallVisionRenderTest : public RendererTest {
 protected:
  static constexpr int kWallLayer = 9;
  static constexpr int kAnimalLayer = 8;
  static constexpr Vec4 kOrange{1.0f, 0.5f, 0.0f, 1.0f};

  void SetUp() override {
    RendererTest::SetUp();
    if (IsSkipped()) return;
    outlines->setEnabled(false);
    GameObject& wall = engine.createObject("Wall");
    wall.setLayer(kWallLayer);
    wall.transform().setPosition({0.0f, 2.0f, 3.0f});
    wall.addComponent<BoxCollider>(Vec3(6.0f, 4.0f, 0.5f));
    hidden = &ball("HiddenDeer", {0.0f, 1.5f, 7.0f});
    ball("DeerInTheOpen", {-5.0f, 1.2f, 6.0f});
    effect = &engine.find("Eye")->addComponent<WallVisionOutlineEffect>();
    effect->occluderShader = kDepthShader;
    effect->wallVisionLayer = 1u << kAnimalLayer;
    effect->occluderLayer = (1u << kWallLayer) | 1u;  // the wall and the ground
    effect->color = kOrange;
  }

  GameObject& ball(const std::string& name, Vec3 position) {
    GameObject& object = engine.createObject(name);
    object.setLayer(kAnimalLayer);
    object.transform().setPosition(position);
    object.addComponent<SphereCollider>(0.6f);
    return object;
  }

  GameObject* hidden = nullptr;
  WallVisionOutlineEffect* effect = nullptr;
};

TEST_F(WallVisionRenderTest, HiddenObjectShowsAsItsSilhouetteOnlyWhileTheEffectIsOn) {
  struct Case {
    bool effectOn;
    bool hiddenPresent;
    bool silhouetteSeen;
  };
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    effect->setEnabled(c.effectOn);
    hidden->setActive(c.hiddenPresent);
    const Image image = frame("wildscope_wall_vision_test.png");
    // The ball in the open is drawn as itself, never as a silhouette.
    EXPECT_EQ(image.count(Vec3(kOrange)) > 50, c.silhouetteSeen)
        << "effect " << c.effectOn << ", hidden ball " << c.hiddenPresent;
    EXPECT_EQ(renderer->stats().passes, c.effectOn ? 1 : 0);
  }
  EXPECT_EQ(engine.log().count(LogKind::Warning), 0u);
}

TEST_F(WallVisionRenderTest, PatternRampAndGlowChangeTheSilhouette) {
  PixelTexture grey(2, 2, std::vector<std::uint8_t>(16, 128));
  PixelTexture magentaRamp(2, 1, {255, 0, 255, 255, 255, 0, 255, 255}, TextureWrap::Clamp);
  struct Case {
    const char* name;
    const Texture* pattern;
    float patternWeight;
    const Texture* ramp;
    float glow;
    Vec3 seen;  // a colour of the silhouette
    int atLeast;
  };
  const Case cases[] = {
      {"plain colour", nullptr, 1.0f, nullptr, 0.0f, Vec3(kOrange), 50},
      {"half-grey pattern", &grey, 1.0f, nullptr, 0.0f, Vec3(0.5f, 0.25f, 0.0f), 50},
      {"pattern weighed 0", &grey, 0.0f, nullptr, 0.0f, Vec3(kOrange), 50},
      {"magenta ramp", nullptr, 1.0f, &magentaRamp, 0.0f, Vec3(1.0f, 0.0f, 0.0f), 50},
      {"strong glow at the rim", nullptr, 1.0f, nullptr, 8.0f, Vec3(1.0f, 1.0f, 0.0f), 3},
  };
  for (const Case& c : cases) {
    effect->patternTexture = c.pattern;
    effect->patternWeight = c.patternWeight;
    effect->patternScale = 3.0f;
    effect->rampTexture = c.ramp;
    effect->glowStrength = c.glow;
    const Image image = frame("wildscope_wall_vision_look_test.png");
    EXPECT_GE(image.count(c.seen, 20), c.atLeast) << c.name;
  }
}

// The effect borrows two images a frame and gives them back; the pool and the renderer's
// framebuffers for them stay at two however many frames are drawn.
TEST_F(WallVisionRenderTest, PoolImagesComeBackAndNothingGrowsOverFrames) {
  auto& pool = engine.service<ImagePool>();
  for (int i = 0; i < 12; ++i) {
    engine.step(1.0 / 60.0);
    renderer->render(window->width(), window->height());
    window->swap();
  }
  EXPECT_EQ(pool.allocationCount(), 2u);
  EXPECT_EQ(pool.borrowedCount(), 0u);
  EXPECT_EQ(renderer->imageTargetCount(), 2u);
  EXPECT_EQ(renderer->stats().cameraRenders, 2);
  EXPECT_EQ(renderer->stats().passes, 1);
}

// A night scene (dim sky, dim ambient light, no sun) through the night-vision goggles: the
// picture comes out brighter and green.
TEST_F(RendererTest, NightVisionShowsADarkSceneBrighterAndGreen) {
  outlines->setEnabled(false);
  auto& settings = engine.service<RenderSettings>();
  auto night = std::make_shared<SkyMaterial>();
  night->setTint({0.05f, 0.07f, 0.14f, 1.0f});
  night->setExposure(0.15f);
  settings.skyMaterial = night;
  settings.ambient.colour = {0.074f, 0.073f, 0.073f, 1.0f};
  engine.find("Sun")->setActive(false);
  auto& goggles = engine.find("Eye")->addComponent<NightVisionEffect>();
  goggles.setEnabled(false);
  const Vec3 dark = frame("wildscope_night_test.png").mean();
  EXPECT_EQ(renderer->stats().passes, 0);

  goggles.setEnabled(true);
  const Vec3 seen = frame("wildscope_night_vision_test.png").mean();
  EXPECT_EQ(renderer->stats().passes, 1);
  EXPECT_GT(seen.g, 3.0f * std::max(dark.g, 0.01f)) << "dark " << dark.g << ", seen " << seen.g;
  EXPECT_GT(seen.g, 1.5f * seen.r);
  EXPECT_GT(seen.g, 1.5f * seen.b);
  EXPECT_EQ(engine.log().count(LogKind::Warning), 0u);  // the renderer knows the shader
}

// A camera with a target image draws into it, not on the screen; a pass shows the image on the
// screen. An unknown pass shader is warned about once and copies instead.
TEST_F(RendererTest, TargetImageIsDrawnIntoAndAPassShowsItOnTheScreen) {
  struct Case {
    const char* shader;
    std::size_t warnings;
  };
  {
    auto& pool = engine.service<ImagePool>();
    RenderImage* fresh = pool.borrow(16, 8, {24, PixelFormat::Rgba8});
    const std::vector<std::uint8_t> read = renderer->readImage(*fresh);
    EXPECT_EQ(read.size(), 16u * 8u * 4u);
    EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](std::uint8_t b) { return b == 0; }))
        << "an image not drawn yet reads transparent black";
    pool.giveBack(fresh);
  }
  for (const Case c : {Case{"copy", 0u}, Case{"no-such-shader", 1u}}) {
    SCOPED_TRACE(c.shader);
    engine.log().clear();
    auto& pool = engine.service<ImagePool>();
    RenderImage* image = pool.borrow(window->width(), window->height(), {24, PixelFormat::Rgba8});
    const std::size_t bytes = static_cast<std::size_t>(image->width() * image->height() * 4);
    GameObject& mirror = engine.createObject("Mirror");
    auto& offscreen = mirror.addComponent<Camera>();
    offscreen.copyFrom(*engine.find("Eye")->getComponent<Camera>());
    offscreen.clearMode = ClearMode::SolidColour;
    offscreen.backgroundColour = kMagenta;
    offscreen.targetImage = image;
    offscreen.depth = -1.0f;
    Camera& eye = *engine.find("Eye")->getComponent<Camera>();
    eye.cullingMask = 0;  // the screen camera alone would show only the sky
    outlines->setEnabled(false);
    auto pass = std::make_shared<Material>(c.shader);
    pass->setTexture("_MainTex", image);
    struct Show : Behaviour {
      Camera* screen = nullptr;
      std::shared_ptr<Material> material;
      RenderImage* image = nullptr;
      void everyFrame() override { screen->queuePass(material, image); }
    };
    auto& show = mirror.addComponent<Show>();
    show.screen = &eye;
    show.material = pass;
    show.image = image;
    for (int i = 0; i < 2; ++i) {
      const Image shown = frame("wildscope_target_test.png");
      EXPECT_GT(shown.count(Vec3(kMagenta)), 1000);  // the image's clear colour behind the scene
      EXPECT_GT(renderer->stats().shapes, 0);        // drawn by the camera with the image
    }
    EXPECT_EQ(engine.log().count(LogKind::Warning), c.warnings);
    // Read back, the image holds what its camera drew: the clear colour round the scene.
    const std::vector<std::uint8_t> read = renderer->readImage(*image);
    ASSERT_EQ(read.size(), bytes);
    int magenta = 0;
    for (std::size_t i = 0; i + 3 < read.size(); i += 4)
      magenta += read[i] == 255 && read[i + 1] == 0 && read[i + 2] == 255 && read[i + 3] == 255;
    EXPECT_GT(magenta, 1000);
    EXPECT_LT(magenta, static_cast<int>(bytes / 4)) << "the scene stands in front of it";
    engine.destroyNow(mirror);
    pool.giveBack(image);
    eye.cullingMask = 0xFFFFFFFFu;
  }
}

// A disabled camera rendered once into an image with a replacement shader, the image copied onto
// the screen: the depth shader leaves red and green 0 and puts depth in blue (near 0.5 of the
// far plane here), nothing drawn stays black; a tag keeps only the objects that carry it; an
// unknown shader is warned about once and draws the objects as they are.
TEST_F(RendererTest, OneOffRenderWithAReplacementShaderAndTag) {
  struct Case {
    const char* what;
    const char* shader;
    const char* tag;
    int minDepthPixels, maxDepthPixels;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"depth of everything", kDepthShader, "", 20000, 76800, 0},
      {"depth of the tagged target only", kDepthShader, "Enemy", 100, 5000, 0},
      {"unknown shader", "no-such-shader", "", 0, 0, 1},
  };
  target->setTag("Enemy");
  outlines->setEnabled(false);
  Camera& eye = *engine.find("Eye")->getComponent<Camera>();
  eye.cullingMask = 0;
  eye.clearMode = ClearMode::SolidColour;
  eye.backgroundColour = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  auto& pool = engine.service<ImagePool>();
  RenderImage* image = pool.borrow(window->width(), window->height(), {16, PixelFormat::Rgba8});
  auto copy = std::make_shared<Material>("copy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.log().clear();
    GameObject& helperObject = engine.createObject("Helper");
    auto& helper = helperObject.addComponent<Camera>();
    helper.copyFrom(eye);
    helper.transform().setPosition(eye.transform().position());
    helper.transform().setRotation(eye.transform().rotation());
    helper.setEnabled(false);
    helper.cullingMask = 0xFFFFFFFFu;
    helper.farClip = 25.0f;
    helper.backgroundColour = Vec4(0.0f);
    helper.targetImage = image;
    struct Ask : Behaviour {
      Camera* helper = nullptr;
      Camera* screen = nullptr;
      std::shared_ptr<Material> copy;
      RenderImage* image = nullptr;
      const char* shader = nullptr;
      const char* tag = nullptr;
      void everyFrame() override {
        helper->renderWithShader(shader, tag);
        screen->queuePass(copy, image);
      }
    };
    auto& ask = helperObject.addComponent<Ask>();
    ask.helper = &helper;
    ask.screen = &eye;
    ask.copy = copy;
    ask.image = image;
    ask.shader = c.shader;
    ask.tag = c.tag;
    const Image shown = frame("wildscope_replacement_test.png");
    int depthPixels = 0;
    for (std::size_t i = 0; i + 2 < shown.rgb.size(); i += 3) {
      depthPixels += shown.rgb[i] == 0 && shown.rgb[i + 1] == 0 && shown.rgb[i + 2] > 60 ? 1 : 0;
    }
    EXPECT_GE(depthPixels, c.minDepthPixels);
    EXPECT_LE(depthPixels, c.maxDepthPixels);
    EXPECT_EQ(renderer->stats().cameraRenders, 1);
    EXPECT_EQ(engine.log().count(LogKind::Warning), c.warnings);
    engine.destroyNow(helperObject);
  }
  pool.giveBack(image);
}

TEST(WindowWithoutDisplay, OpensNothingAndSaysWhy) {
  const char* saved = std::getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Engine engine;
  engine.log().setEcho(false);
  EXPECT_EQ(Window::open(engine, {}), nullptr);
  bool said = false;
  for (const auto& line : engine.log().lines())
    said = said || line.text.find("no display") != std::string::npos;
  EXPECT_TRUE(said);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
