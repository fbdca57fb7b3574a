// What the window shows, read back from the X server: each presented frame, the world with the
// HUD on it, reaches the screen one present later and in order; a screenshot shows its frame at
// once. Both ways a world is drawn are covered: scaled in an off-screen target (Medium) and
// straight into the back buffer (High). Skipped where no display and no Xvfb can be had.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frontend.h"
#include "engine/render/graphics_quality.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "tests/engine/render/gl/display_test.h"
#include "tests/engine/render/gl/window_pixels.h"
#include "tests/temp_file.h"

namespace {

using namespace engine;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

using wildscope::testing::Rgb;

bool near(const Rgb& got, Vec4 want) {
  auto close = [](int v, float c) { return std::abs(v - static_cast<int>(c * 255.0f)) < 24; };
  return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
}

struct Case {
  const char* name;
  QualityLevel quality;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PresentTest : public wildscope::testing::DisplayTest,
                    public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    engine.log().setEcho(false);
    provideRenderServices(engine, kWidth, kHeight);
    engine.service<GraphicsQuality>().setLevel(GetParam().quality);
    engine.provide(std::make_unique<Device>(engine.log(), true));
    engine.provide(std::make_unique<Input>());
    engine.provide(std::make_unique<UiEvents>(engine)).setScreen({kWidth, kHeight});
    frontend = Frontend::open(engine, {.width = kWidth, .height = kHeight});
    ASSERT_NE(frontend, nullptr) << "no window on a virtual display";

    camera = &engine.createObject("Eye").addComponent<Camera>();
    camera->clearMode = ClearMode::SolidColour;
    // The HUD: a white panel over the left quarter.
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().referenceResolution = {float(kWidth), float(kHeight)};
    Image& panel = engine.createObject("Panel", &canvas).addComponent<Image>();
    panel.rect = {0, 0, kWidth / 4.0f, float(kHeight)};
    panel.colour = {1, 1, 1, 1};
  }
  void TearDown() override { frontend.reset(); }

  void present(Vec4 world) {
    camera->backgroundColour = world;
    frontend->pumpEvents();
    engine.step(1.0 / 60.0);
    frontend->present();
  }

  // The window's pixel as the X server holds it, x and y from the top left.
  Rgb shown(int x, int y) {
    std::string error;
    const auto pixel = wildscope::testing::windowPixel(frontend->window().sdlWindow(), x, y, error);
    if (!pixel) ADD_FAILURE() << error;
    return pixel.value_or(Rgb{});
  }
  Rgb world() { return shown(kWidth * 3 / 4, kHeight / 2); }
  Rgb hud() { return shown(kWidth / 8, kHeight / 2); }

  Engine engine;
  std::unique_ptr<Frontend> frontend;
  Camera* camera = nullptr;
};

TEST_P(PresentTest, EachFrameShowsOnePresentLaterWithItsHud) {
  present(kRed);
  present(kBlue);
  EXPECT_TRUE(near(world(), kRed)) << world();
  EXPECT_TRUE(near(hud(), Vec4(1.0f))) << hud();
  present(kGreen);
  EXPECT_TRUE(near(world(), kBlue)) << world();
  EXPECT_TRUE(near(hud(), Vec4(1.0f))) << hud();
}

TEST_P(PresentTest, AScreenshotShowsItsOwnFrameAtOnce) {
  present(kRed);
  camera->backgroundColour = kGreen;
  engine.step(1.0 / 60.0);
  const std::string path = wildscope::testing::processTempFile("present_shot.png").string();
  std::string error;
  ASSERT_TRUE(frontend->screenshot(path, error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(png, nullptr) << path;
  const unsigned char* at = png + (static_cast<std::size_t>(h / 2) * w + w * 3 / 4) * 3;
  const Rgb written{at[0], at[1], at[2]};
  stbi_image_free(png);
  EXPECT_TRUE(near(written, kGreen)) << written;
  EXPECT_TRUE(near(world(), kGreen)) << world();
  EXPECT_TRUE(near(hud(), Vec4(1.0f))) << hud();
  present(kBlue);  // after it the frames go on in order: the screenshot's frame stays shown
  EXPECT_TRUE(near(world(), kGreen)) << world();
}

INSTANTIATE_TEST_SUITE_P(BothWorldTargets, PresentTest,
                         ::testing::Values(Case{"ScaledOffScreen", QualityLevel::Medium},
                                           Case{"StraightIntoTheBackBuffer", QualityLevel::High}),
                         [](const ::testing::TestParamInfo<Case>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
