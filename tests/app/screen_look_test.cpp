// How the screens read to a player: the windowed game under Xvfb, its frames read back as the
// player sees them (through the game's own screenshot) and measured pixel by pixel. Scenes are
// reached through the automation driver; what lies behind a screen is a full-screen image the
// test puts under it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/automation.h"
#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "engine/ui/widgets.h"
#include "game/classic/level_briefings.h"
#include "tests/app/windowed_game_fixture.h"

// Mesa's drivers keep allocations until exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace app {
namespace {

using nlohmann::json;

// Relative luminance of an sRGB pixel, 0..1.
double luminance(const unsigned char* rgb) {
  auto linear = [](unsigned char c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const {
    return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
  // The pixels of a screen rect, clipped to the frame.
  template <class F>
  void each(const engine::Rect& r, F f) const {
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(width, static_cast<int>(r.x + r.width));
    const int y1 = std::min(height, static_cast<int>(r.y + r.height));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) f(x, y);
  }
  // Text against what is round it in its rect: the brightest glyph pixels (98th percentile)
  // over the rect's median, as a contrast ratio.
  double contrast(const engine::Rect& r) const {
    std::vector<double> l;
    each(r, [&](int x, int y) { l.push_back(luminance(at(x, y))); });
    if (l.empty()) return 0.0;
    std::sort(l.begin(), l.end());
    const double hi = l[l.size() * 98 / 100], mid = l[l.size() / 2];
    return (std::max(hi, mid) + 0.05) / (std::min(hi, mid) + 0.05);
  }
};

class ScreenLook : public testing::WindowedGameFixture {
 protected:
  void start(const std::string& build) { startGame(build, "look"); }

  void stepUntilScene(const std::string& name) {
    for (int i = 0; i < 1200 && step() != name;) ++i;
    ASSERT_EQ(must({{"cmd", "scene"}})["name"], name);
  }
  void press(const std::string& handler, json arg = nullptr) {
    json command{{"cmd", "press"}, {"handler", handler}};
    if (!arg.is_null()) command["arg"] = arg;
    must(command);
  }

  Frame shoot() {
    const std::string path = (dir_ / "frame.png").string();
    must({{"cmd", "screenshot"}, {"path", path}});
    Frame frame;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &frame.width, &frame.height, &channels, 3);
    if (!data) {
      ADD_FAILURE() << "cannot read " << path;
      return frame;
    }
    frame.rgb.assign(data, data + static_cast<std::size_t>(frame.width) * frame.height * 3);
    stbi_image_free(data);
    return frame;
  }

  engine::Engine& engine() { return game_->engine(); }
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* found = engine().find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  template <class W>
  W& widget(const std::string& path) {
    return object(path).requireComponent<W>();
  }

  // A full-screen picture under every screen from `sortOrder` up: what shows behind them.
  engine::GameObject& backdrop(int sortOrder, engine::Colour colour) {
    engine::GameObject& root = engine().createObject("TestBackdrop");
    root.addComponent<engine::Canvas>().sortOrder = sortOrder;
    auto& image = engine().createObject("Fill", &root).addComponent<engine::Image>();
    image.rect = {0, 0, 1920, 1080};
    image.colour = colour;
    image.raycastTarget = false;
    return root;
  }
  // Bright and dark bands across the screen.
  engine::GameObject& stripes(int sortOrder) {
    engine::GameObject& root = backdrop(sortOrder, {0, 0, 0, 1});
    for (int band = 0; band < 27; ++band) {
      auto& image = engine().createObject("Band", &root).addComponent<engine::Image>();
      image.rect = {0, band * 40.0f, 1920, 20};
      image.colour = {1.0f, 1.0f, 0.9f, 1.0f};
      image.raycastTarget = false;
    }
    return root;
  }
};

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(ScreenLook, HudLabelsStandClearOfTheBannerAndReadOverBrightSkyAndDarkGround) {
  start("hunt");
  stepUntilScene("MainMenu");
  step(30);  // the privacy notice comes up
  press("Accept");
  press("Hunt");
  stepUntilScene("LevelSelection");
  step(5);
  press("SelectLevel", 1);
  stepUntilScene("WeaponSelection");
  step(5);
  press("LoadScene");
  for (int i = 0; i < 600 && step() == "WeaponSelection";) ++i;
  step(10);
  press("Play");
  step(5);
  ASSERT_EQ(must({{"cmd", "ads"}})["bannerShown"], true);
  const engine::Rect banner = widget<engine::Image>("AdBanner/Creative").screenRect();

  const char* labels[] = {"HealthLabel", "TimeLabel", "KillsLabel", "TimeCounter"};
  const struct {
    const char* ground;
    engine::Colour colour;
  } grounds[] = {{"bright sky", {0.85f, 0.92f, 1.0f, 1.0f}},
                 {"dark ground", {0.05f, 0.08f, 0.04f, 1.0f}}};
  for (const auto& ground : grounds) {
    engine::GameObject& behind = backdrop(-1, ground.colour);
    step(2);
    const Frame frame = shoot();
    for (const char* name : labels) {
      const engine::Rect r = widget<engine::Text>("HUD/HudPanel/" + std::string(name)).screenRect();
      EXPECT_FALSE(overlaps(r, banner)) << name << " is under the banner";
      EXPECT_GT(frame.contrast(r), 4.5) << name << " over " << ground.ground;
    }
    engine().destroy(behind);
  }
}

TEST_F(ScreenLook, TheSettingsWindowHidesWhatIsBehindItsText) {
  start("hunt");
  stepUntilScene("MainMenu");
  step(30);  // the privacy notice comes up
  press("Accept");
  press("OpenSettings");
  step(5);
  engine::GameObject& pattern = stripes(10);  // over the menu, under the settings (25)
  step(2);
  const Frame striped = shoot();
  pattern.setActive(false);
  step(2);
  const Frame plain = shoot();

  int rows = 0;
  for (engine::Text* text :
       object("Settings(Clone)/Dim/Window").getComponentsInChildren<engine::Text>()) {
    if (text->text.empty()) continue;
    ++rows;
    int worst = 0;
    striped.each(text->screenRect(), [&](int x, int y) {
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(striped.at(x, y)[c] - plain.at(x, y)[c]));
    });
    EXPECT_LE(worst, 8) << "the pattern shows through \"" << text->text << "\"";
  }
  EXPECT_GT(rows, 5);
}

TEST_F(ScreenLook, ALockedMissionShowsItsNumberAndALock) {
  start("hunt");
  stepUntilScene("MainMenu");
  step(30);  // the privacy notice comes up
  press("Accept");
  press("Hunt");
  stepUntilScene("LevelSelection");
  step(5);
  const Frame frame = shoot();
  std::vector<engine::Button*> missions;
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
    if (b->gameObject().getComponent<engine::Text>() == nullptr &&
        b->gameObject().findChild("Number"))
      missions.push_back(b);
  ASSERT_GE(missions.size(), 2u);
  engine::Button& locked = *missions[1];
  ASSERT_FALSE(locked.interactable);
  ASSERT_FALSE(locked.gameObject().findChild("Number")->activeSelf());

  // Light marks on the dimmed face: the number's glyphs and the padlock.
  const engine::Rect face = locked.screenRect();
  const engine::Rect number =
      locked.gameObject().findChild("Number")->requireComponent<engine::Text>().screenRect();
  auto lightPixels = [&](const engine::Rect& r) {
    int n = 0;
    frame.each(r, [&](int x, int y) { n += luminance(frame.at(x, y)) > 0.5 ? 1 : 0; });
    return n;
  };
  EXPECT_GT(lightPixels(number), 40) << "no number on the locked mission";
  const engine::Rect lower{face.x, number.y + number.height, face.width,
                           face.y + face.height - number.y - number.height};
  EXPECT_GT(lightPixels(lower), 200) << "no lock on the locked mission";
}

// Behind each build's main menu stands a live scene (ground, trees and sky in many shades), not
// a black or flat fill, and none of its animals is one the driver reports.
TEST_F(ScreenLook, TheMainMenusStandInFrontOfALiveSceneWithNoAnimalsTheRulesSee) {
  const struct {
    const char* build;
    const char* scene;
    const char* backdrop;
    bool privacy;         // a first run's notice to accept first
    engine::Rect behind;  // a stretch with no button on it, as shares of the frame
  } menus[] = {{"hunt", "MainMenu", "MenuBackdrop", true, {0.66f, 0.35f, 0.2f, 0.35f}},
               {"classic", "Menu", "MenuBackdrop", false, {0.25f, 0.45f, 0.35f, 0.3f}},
               {"ride", "MainMenu", "MenuScene/MenuBackdrop", true, {0.05f, 0.3f, 0.2f, 0.3f}}};
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.build);
    start(menu.build);
    stepUntilScene(menu.scene);
    step(30);
    if (menu.privacy) press("Accept");
    step(30);
    EXPECT_TRUE(must({{"cmd", "animals"}})["animals"].empty());
    EXPECT_NE(engine().find(menu.backdrop), nullptr);
    const Frame frame = shoot();
    const engine::Rect r{menu.behind.x * frame.width, menu.behind.y * frame.height,
                         menu.behind.width * frame.width, menu.behind.height * frame.height};
    std::vector<double> l;
    frame.each(r, [&](int x, int y) { l.push_back(luminance(frame.at(x, y))); });
    ASSERT_FALSE(l.empty());
    std::sort(l.begin(), l.end());
    EXPECT_GT(l[l.size() / 2], 0.02) << "the scene behind the buttons is black";
    EXPECT_GT(l[l.size() * 95 / 100] - l[l.size() * 5 / 100], 0.03) << "a flat fill, no scene";
    TearDown();
  }
}

// A classic night level (the 3D menu's first wolf level) reads as night: dark, yet not the black
// no goggles can see through. Night vision then shows the scene bright and green.
TEST_F(ScreenLook, AClassicNightLevelIsDarkAndNightVisionShowsItGreen) {
  start("classic");
  stepUntilScene("Menu");
  // The player's taps: the 3D menu, its Play, the carousel on to the wolf, its levels, the
  // first, the briefing's Play.
  for (const auto& [x, y, frames] : std::vector<std::array<int, 3>>{{153, 53, 30},
                                                                    {640, 318, 30},
                                                                    {1120, 360, 5},
                                                                    {1120, 360, 5},
                                                                    {640, 657, 5},
                                                                    {760, 280, 30},
                                                                    {640, 527, 60}}) {
    must({{"cmd", "tap"}, {"x", x}, {"y", y}});
    step(frames);
  }
  ASSERT_EQ(must({{"cmd", "scene"}})["name"], "Game");
  ASSERT_EQ(engine().service<engine::RenderSettings>().ambient.colour,
            LevelController::kNightAmbient)
      << "not the night level";
  // The world between the HUD's rows: its median and 95th percentile luminance and how green.
  const auto measure = [&](const Frame& f) {
    std::vector<double> l;
    double red = 0.0, green = 0.0;
    f.each({100, 200, 900, 300}, [&](int x, int y) {
      l.push_back(luminance(f.at(x, y)));
      red += f.at(x, y)[0];
      green += f.at(x, y)[1];
    });
    std::sort(l.begin(), l.end());
    return std::array<double, 3>{l[l.size() / 2], l[l.size() * 95 / 100], green / (red + 1.0)};
  };
  const auto night = measure(shoot());
  EXPECT_LT(night[1], 0.03) << "not night";
  EXPECT_GT(night[1], 0.002) << "black: nothing for the goggles to show";
  engine().findObjectOfType<LevelController>()->ToggleNightVision();
  step(2);
  const auto goggles = measure(shoot());
  EXPECT_GT(goggles[0], 0.1) << "night vision shows the scene no brighter";
  EXPECT_GT(goggles[1] - goggles[0], 0.05) << "a flat fill, no scene";
  EXPECT_GT(goggles[2], 1.8) << "not green";
}

}  // namespace
}  // namespace app
