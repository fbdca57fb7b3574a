// The settings overlay's graphics choices: stored at once, the quality handed to the renderer's
// GraphicsQuality service and the window's size, full screen and vsync to DisplayMode.
#include "game/menus/graphics_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/render/display_mode.h"
#include "engine/render/graphics_quality.h"
#include "tests/game/menus/overlay_screens_fixture.h"

namespace {

using game::keys::kFullscreen;
using game::keys::kGraphicsQuality;
using game::keys::kScreenHeight;
using game::keys::kScreenWidth;
using game::keys::kVsync;

// Builds on the shared settings overlay and hangs ten Image faces under the same root. The two
// rows are filled in index order, so position i in a row stands for the choice i that SetQuality
// or SetResolution takes.
void buildGraphicsSettings(engine::GameObject& root) {
  menus_testing::buildSettings(root);
  engine::Engine& e = root.engine();
  auto& graphics = root.addComponent<GraphicsSettings>();
  auto face = [&](const std::string& name) {
    return engine::Ref<engine::Image>(e.createObject(name, &root).addComponent<engine::Image>());
  };
  for (int i = 0; i < 3; ++i) {
    graphics.qualityFaces.push_back(face("Quality" + std::to_string(i)));
    graphics.resolutionFaces.push_back(face("Resolution" + std::to_string(i)));
  }
  graphics.fullscreenOn = face("FullscreenOn");
  graphics.fullscreenOff = face("FullscreenOff");
  graphics.vsyncOn = face("VsyncOn");
  graphics.vsyncOff = face("VsyncOff");
}

// Which face of a row is shown: its index, or -1 for none or several.
int shown(const std::vector<engine::Ref<engine::Image>>& faces) {
  // The -1 doubles as "none found yet", so a second lit face is told apart from the first. Faces
  // off, on, off give 1; on, on, off give -1, which keeps a row with two lit faces from passing as
  // a valid choice.
  int index = -1;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (!faces[i]->enabled()) continue;
    if (index != -1) return -1;
    index = static_cast<int>(i);
  }
  return index;
}

// The constructor registers the template and both services before a test body runs, so they exist
// when the overlay opens. The engine takes ownership of the services; the two pointers only
// observe them.
class GraphicsSettingsTest : public menus_testing::OverlayScreensTest {
 protected:
  GraphicsSettingsTest() {
    engine.templates().add("Menus/Settings", buildGraphicsSettings);
    quality = &engine.provide(std::make_unique<engine::GraphicsQuality>());
    display = &engine.provide(std::make_unique<engine::DisplayMode>());
  }
  // Opens the overlay by its Settings type, then looks up the GraphicsSettings that the template
  // put beside it. The faces reflect the window at opening, so a test that needs a certain window
  // calls display->started() first.
  GraphicsSettings& openGraphics() {
    openMission();
    open<Settings>("Settings");
    return *engine.findObjectOfType<GraphicsSettings>();
  }
  engine::GraphicsQuality* quality = nullptr;
  engine::DisplayMode* display = nullptr;
};

TEST_F(GraphicsSettingsTest, OpeningShowsTheWindowAsItStandsAndStoresNothing) {
  // started() reports the window as it already is, not a wish: the revision is still 0 at the end
  // of the test. 1600x900 is the middle resolution, hence index 1 below.
  display->started({.width = 1600, .height = 900, .fullscreen = false, .vsync = true});
  GraphicsSettings& graphics = openGraphics();
  EXPECT_EQ(shown(graphics.qualityFaces), 1);  // Medium on a fresh store
  EXPECT_EQ(shown(graphics.resolutionFaces), 1);
  EXPECT_FALSE(graphics.fullscreenOn->enabled());
  EXPECT_TRUE(graphics.vsyncOn->enabled());
  for (auto key : {kGraphicsQuality, kScreenWidth, kScreenHeight, kFullscreen, kVsync}) {
    EXPECT_FALSE(prefs->hasKey(key)) << key;
  }
  EXPECT_EQ(display->revision(), 0);
}

TEST_F(GraphicsSettingsTest, AQualityIsStoredAndHandedToTheRenderer) {
  GraphicsSettings& graphics = openGraphics();
  graphics.call("SetQuality", 2);
  EXPECT_EQ(prefs->getInt(kGraphicsQuality), 2);
  EXPECT_EQ(quality->level(), engine::QualityLevel::High);
  EXPECT_EQ(shown(graphics.qualityFaces), 2);
  graphics.call("SetQuality", 0);
  EXPECT_EQ(quality->level(), engine::QualityLevel::Low);
  // Checks the preset as well as the level, since a level is only useful through the values it
  // selects; Low carries a shadow map size of 0.
  EXPECT_EQ(quality->preset().shadowMapSize, 0);
}

// Valid indices run from 0 to 2, so 3 and -1 are the nearest values outside. Each refused call
// logs one warning, which gives the three counted below.
TEST_F(GraphicsSettingsTest, ChoicesNotOfferedAreRefusedAndChangeNothing) {
  GraphicsSettings& graphics = openGraphics();
  graphics.call("SetQuality", 3);
  graphics.call("SetQuality", -1);
  graphics.call("SetResolution", 3);
  EXPECT_FALSE(prefs->hasKey(kGraphicsQuality));
  EXPECT_FALSE(prefs->hasKey(kScreenWidth));
  EXPECT_EQ(quality->level(), engine::QualityLevel::Medium);
  EXPECT_EQ(display->revision(), 0);
  EXPECT_EQ(engine.log().count(engine::LogKind::Warning), 3u);
  EXPECT_TRUE(engine.log().contains("resolution 3 is not offered", engine::LogKind::Warning));
}

// A choice changes its own part of the request and carries the rest over: after the size, full
// screen and vsync still read false and true. Three calls raise the revision to 3, one per
// request.
TEST_F(GraphicsSettingsTest, WindowChoicesAreStoredAndRequestedKeepingTheOthers) {
  display->started({.width = 1280, .height = 720, .fullscreen = false, .vsync = true});
  GraphicsSettings& graphics = openGraphics();
  graphics.call("SetResolution", 2);
  EXPECT_EQ(prefs->getInt(kScreenWidth), 1920);
  EXPECT_EQ(prefs->getInt(kScreenHeight), 1080);
  EXPECT_EQ(display->wanted(), (engine::DisplayChoice{1920, 1080, false, true}));
  graphics.call("FullscreenOn");
  graphics.call("VsyncOff");
  EXPECT_EQ(prefs->getInt(kFullscreen), 1);
  EXPECT_EQ(prefs->getInt(kVsync), 0);
  EXPECT_EQ(display->wanted(), (engine::DisplayChoice{1920, 1080, true, false}));
  EXPECT_EQ(display->revision(), 3);
  EXPECT_EQ(shown(graphics.resolutionFaces), 2);
  EXPECT_TRUE(graphics.fullscreenOn->enabled());
  EXPECT_TRUE(graphics.vsyncOff->enabled());
}

// An empty optional means the key is not written at all, which is a different case from a stored
// 0.
struct StoredDisplay {
  std::optional<int> width, height, fullscreen, vsync;
  engine::DisplayChoice expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing row, for
// example "1920xabsent full absent vsync absent".
void PrintTo(const StoredDisplay& c, std::ostream* out) {
  auto show = [](std::optional<int> v) { return v ? std::to_string(*v) : "absent"; };
  *out << show(c.width) << "x" << show(c.height) << " full " << show(c.fullscreen) << " vsync "
       << show(c.vsync);
}

class StoredDisplayTest : public GraphicsSettingsTest,
                          public ::testing::WithParamInterface<StoredDisplay> {};

// Reads the store directly, without opening the overlay; only the keys a row gives are written, so
// the others stay absent.
TEST_P(StoredDisplayTest, ReadsWhatTheOverlayOffersAndFallsBackOnTheRest) {
  const StoredDisplay& c = GetParam();
  if (c.width) prefs->setInt(kScreenWidth, *c.width);
  if (c.height) prefs->setInt(kScreenHeight, *c.height);
  if (c.fullscreen) prefs->setInt(kFullscreen, *c.fullscreen);
  if (c.vsync) prefs->setInt(kVsync, *c.vsync);
  EXPECT_EQ(game::menus::storedDisplay(*prefs), c.expected);
}

// The fallback is 1280x720, windowed, vsync on. Width and height stand or fall together: 1920
// without a height gives the whole default size. A flag other than 0 or 1, such as 2 or 5, also
// gives its default.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoredDisplayTest,
    ::testing::Values(StoredDisplay{{}, {}, {}, {}, {1280, 720, false, true}},
                      StoredDisplay{1600, 900, 1, 0, {1600, 900, true, false}},
                      StoredDisplay{1000, 500, 0, 1, {1280, 720, false, true}},  // not offered
                      StoredDisplay{1920, {}, {}, {}, {1280, 720, false, true}},
                      StoredDisplay{{}, {}, 2, 5, {1280, 720, false, true}}));

TEST_F(GraphicsSettingsTest, StoredQualityReadsMediumWhenAbsentOrOutOfRange) {
  EXPECT_EQ(game::menus::storedQuality(*prefs), engine::QualityLevel::Medium);
  prefs->setInt(kGraphicsQuality, 0);
  EXPECT_EQ(game::menus::storedQuality(*prefs), engine::QualityLevel::Low);
  // 9 lies past the highest level and reads as Medium; it is not clamped to High.
  prefs->setInt(kGraphicsQuality, 9);
  EXPECT_EQ(game::menus::storedQuality(*prefs), engine::QualityLevel::Medium);
}

}  // namespace
