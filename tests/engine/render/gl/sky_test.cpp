// The sky, fog and weather as the player sees them, measured in pixels of real frames on a
// virtual X display: a mission scene built from its shipped content with only its time of day
// changed, and a small scene for fog and rain. Skipped where no display and no Xvfb can be had.
#include "engine/render/gl/sky.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/builds.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render.h"
#include "engine/render/render_settings.h"
#include "game/state/constants.h"
#include "tests/content/editable_content.h"
#include "tests/engine/render/gl/display_test.h"
#include "tests/engine/render/gl/picture.h"

// Mesa and D-Bus keep allocations only their module unload frees (see renderer_test.cpp).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace engine;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kFrame = 1.0 / 60.0;

using wildscope::testing::Picture;

float brightness(Vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

class SkyTest : public wildscope::testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    resetClassWideState();
    engine = std::make_unique<Engine>();
    engine->log().setEcho(false);
    window = Window::open(*engine, {.width = kWidth, .height = kHeight});
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    engine.reset();
    resetClassWideState();
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir.parent_path());
  }

  Picture frame(const std::string& name) {
    if (!renderer) renderer = std::make_unique<Renderer>(*engine);
    engine->step(kFrame);
    renderer->render(window->width(), window->height());
    Picture picture = wildscope::testing::screenshotPicture(*renderer, name);
    window->swap();
    return picture;
  }

  // The shipped data files with every story mission set to `timeOfDay` and `weather`.
  std::filesystem::path contentWith(const std::string& timeOfDay, const std::string& weather) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("wildscope-sky-" + std::to_string(::getpid()));
    dataDir = content::testing::editableContent(root) / "data";
    std::ifstream in(dataDir / "missions.json");
    nlohmann::json missions = nlohmann::json::parse(in);
    in.close();
    for (auto& mission : missions["missions"]) {
      mission["timeOfDay"] = timeOfDay;
      mission["weather"] = weather;
    }
    std::ofstream(dataDir / "missions.json") << missions.dump(2);
    return root;
  }

  // The first story mission's scene as the hunt build makes it from `content`.
  void playFirstMission(const std::filesystem::path& content) {
    providePlatform(*engine, Prefs::inMemory(),
                    {.headless = true, .screenWidth = kWidth, .screenHeight = kHeight});
    content::installBuild(*engine, "hunt", content);
    SniperMode::Constants::currentlevel = 1;
    engine->loadSceneNow(engine->sceneIndex("Pine Forest"));
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::filesystem::path dataDir;
};

// The same mission by day and by night: the upper part of the view is the sky (and the tree
// tops against it). By day it is bright and blue-ish; by night dark.
TEST_F(SkyTest, ADayMissionsSkyIsBrightAndBlueWhereANightMissionsIsDark) {
  playFirstMission(contentWith("day", "clear"));
  const Vec3 day = frame("wildscope_sky_day.png").band(0.0f, 0.2f);
  EXPECT_GT(brightness(day), 0.45f) << day.r << " " << day.g << " " << day.b;
  EXPECT_GT(day.b, day.r + 0.1f);
  EXPECT_GE(day.b, day.g);

  TearDown();
  SetUp();
  playFirstMission(contentWith("night", "clear"));
  const Vec3 night = frame("wildscope_sky_night.png").band(0.0f, 0.2f);
  EXPECT_LT(brightness(night), 0.15f) << night.r << " " << night.g << " " << night.b;
  EXPECT_GE(night.b, night.r);  // dark blue, not grey
  EXPECT_LT(brightness(night), 0.3f * brightness(day));
}

// A small scene: a sky, a sun, a camera looking level at a dark block far away.
class WeatherSkyTest : public SkyTest {
 protected:
  void SetUp() override {
    SkyTest::SetUp();
    if (IsSkipped()) return;
    provideRenderServices(*engine, window->width(), window->height());
    engine->provide(std::make_unique<GraphicsQuality>());
    engine->service<RenderSettings>().skyMaterial = std::make_shared<SkyMaterial>();
    GameObject& eye = engine->createObject("Eye");
    eye.transform().setPosition({0.0f, 2.0f, 0.0f});
    eye.transform().lookAt({0.0f, 2.0f, 10.0f});
    eye.addComponent<Camera>().farClip = 1000.0f;
    GameObject& sun = engine->createObject("Sun");
    sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    sun.addComponent<Light>();
    GameObject& block = engine->createObject("Block");
    block.transform().setPosition({0.0f, 2.0f, 150.0f});
    ModelPart wall;
    wall.size = {60.0f, 40.0f, 2.0f};
    wall.colour = {0.15f, 0.05f, 0.05f, 1.0f};
    block.addComponent<ProceduralModel>().parts = {wall};
  }
  Vec3 blockColour(const Picture& p) const { return p.at(kWidth / 2, kHeight / 2); }
};

TEST_F(WeatherSkyTest, FogGivesAFarObjectTheHorizonsColour) {
  auto& settings = engine->service<RenderSettings>();
  const Picture clear = frame("wildscope_sky_clear.png");
  settings.weather = Weather::Fog;
  const Picture fog = frame("wildscope_sky_fog.png");
  // The sky just above the horizon, beside the block, is the fog's colour.
  const Vec3 horizon = fog.at(4, kHeight / 2 - 2);
  const float clearGap = glm::length(blockColour(clear) - horizon);
  const float fogGap = glm::length(blockColour(fog) - horizon);
  EXPECT_GT(clearGap, 0.4f);
  EXPECT_LT(fogGap, 0.12f) << "block " << blockColour(fog).r << " " << blockColour(fog).g << " "
                           << blockColour(fog).b;
}

TEST_F(WeatherSkyTest, RainFallsOnlyWhenTheQualityLevelDrawsWeather) {
  auto& settings = engine->service<RenderSettings>();
  const Picture clear = frame("wildscope_sky_norain.png");
  settings.weather = Weather::Rain;
  engine->service<GraphicsQuality>().setLevel(QualityLevel::Low);
  const Picture unfallen = frame("wildscope_sky_rain_low.png");
  engine->service<GraphicsQuality>().setLevel(QualityLevel::Medium);
  const Picture rain = frame("wildscope_sky_rain.png");
  // Low draws no particles; Medium does.
  EXPECT_GT(rain.differingPixels(unfallen), 200) << "no streaks drawn";
  const Vec3 clearSky = clear.band(0.0f, 0.3f), rainSky = unfallen.band(0.0f, 0.3f);
  EXPECT_LT(rainSky.b - rainSky.r, 0.5f * (clearSky.b - clearSky.r)) << "a rainy sky is grey";
}

// Looking at the sun: its disc is a small white spot in the blue sky, drawn where the sun is and
// nowhere else.
TEST_F(WeatherSkyTest, TheSunsDiscShowsWhereTheSunIs) {
  engine->service<GraphicsQuality>().setLevel(QualityLevel::Low);  // no clouds over it
  GameObject* eye = engine->find("Eye");
  ASSERT_NE(eye, nullptr);
  const Vec3 toSun = -engine->find("Sun")->transform().forward();
  eye->transform().lookAt(eye->transform().position() + toSun);
  const Picture p = frame("wildscope_sky_sun.png");
  const Vec3 disc = p.at(kWidth / 2, kHeight / 2);
  const Vec3 beside = p.at(kWidth / 2 + 30, kHeight / 2);
  EXPECT_GT(brightness(disc), 0.9f) << disc.r << " " << disc.g << " " << disc.b;
  EXPECT_LT(brightness(beside), brightness(disc) - 0.2f);
  EXPECT_GT(beside.b, beside.r);  // the sky round it stays blue

  eye->transform().lookAt(eye->transform().position() - toSun);
  const Picture away = frame("wildscope_sky_no_sun.png");
  int white = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) white += brightness(away.at(x, y)) > 0.9f ? 1 : 0;
  EXPECT_EQ(white, 0) << "a disc drawn away from the sun";
}

// Well below the horizon the sky is one plain shade, which the screen is cleared to instead of
// being drawn. Looking level, the bottom row (cleared) matches a row a quarter up (drawn plain);
// looking straight down at nothing, the whole view is that shade, never the camera's own colour.
TEST_F(WeatherSkyTest, FarBelowTheHorizonTheSkyIsOnePlainShadeDrawnOrCleared) {
  GameObject* eye = engine->find("Eye");
  ASSERT_NE(eye, nullptr);
  eye->getComponent<Camera>()->backgroundColour = {1.0f, 0.0f, 1.0f, 1.0f};
  const Picture level = frame("wildscope_sky_below_level.png");
  const Vec3 cleared = level.at(kWidth / 2, kHeight - 1);
  const Vec3 drawn = level.at(kWidth / 2, kHeight - 1 - kHeight / 4);
  EXPECT_LT(glm::length(cleared - drawn), 0.02f)
      << cleared.r << " " << cleared.g << " " << cleared.b << " vs " << drawn.r << " " << drawn.g
      << " " << drawn.b;

  eye->transform().lookAt(eye->transform().position() + Vec3(0.0f, -1.0f, 0.001f));
  const Picture down = frame("wildscope_sky_below_down.png");
  for (const Vec3 at : {down.at(0, 0), down.at(kWidth / 2, kHeight / 2), down.at(kWidth - 1, 0)})
    EXPECT_LT(glm::length(at - cleared), 0.02f) << at.r << " " << at.g << " " << at.b;
}

}  // namespace
