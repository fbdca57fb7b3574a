#include "game/menus/pause_panel.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/menus/overlay_screens_fixture.h"

namespace {

// Stands in for the current game's ad manager: the pause menu finds it by its type name,
// "SniperMode.AddsMobileControl", and calls it by operation name.
namespace SniperMode {
// This SniperMode is nested in the unnamed namespace, so the game's own types need the leading ::
// in this file.
class AddsMobileControl : public engine::Behaviour {
 public:
  int interstitials = 0;
  int standardVideos = 0;
  void ShowInterstitial() { ++interstitials; }
  void ShowStandardVideoAd() { ++standardVideos; }
  const engine::OperationTable& operations() const override {
    // Built once and shared by all instances. The names are the strings the pause menu calls by,
    // so they must match exactly.
    static const auto table =
        engine::Ops<AddsMobileControl>()
            .add("ShowInterstitial", &AddsMobileControl::ShowInterstitial)
            .add("ShowStandardVideoAd", &AddsMobileControl::ShowStandardVideoAd)
            .table();
    return table;
  }
};
}  // namespace SniperMode

using AdManagerStandIn = SniperMode::AddsMobileControl;
using PausePanel = ::SniperMode::PausePanel;

class PausePanelTest : public menus_testing::OverlayScreensTest {
 protected:
  PausePanelTest() {
    // Runs inside the mission's builder, after the overlay manager exists, and reads withAdManager
    // at load time; a test may therefore still clear it in its body.
    addToMission = [this](engine::Engine& e) {
      if (withAdManager) ads = &e.createObject("Ads").addComponent<AdManagerStandIn>();
    };
  }
  // The mission, running for a second, then the pause menu.
  PausePanel& pause() {
    openMission();
    // Set after loading and before the frames, so that the later check for true shows the menu's
    // doing.
    GUI_Controller::gameover = false;  // the mission clock runs
    stepFrames(60);
    return open<PausePanel>("PauseMenu");
  }

  bool withAdManager = true;
  AdManagerStandIn* ads = nullptr;
};

TEST_F(PausePanelTest, OpeningFreezesTheMissionAndShowsAnInterstitial) {
  PausePanel& panel = pause();
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  EXPECT_TRUE(GUI_Controller::pause);
  EXPECT_FALSE(GUI_Controller::resume);
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_EQ(panel.adscaller.get(), ads);
  EXPECT_EQ(ads->interstitials, 1);

  // Frames still run while paused, but at scale 0 thirty of them add nothing to game time.
  const double frozenAt = engine.time().time;
  stepFrames(30);
  EXPECT_DOUBLE_EQ(engine.time().time, frozenAt);
}

TEST_F(PausePanelTest, ResumeRestoresTimeAndClosesTheMenu) {
  PausePanel& panel = pause();
  press([&] { panel.call("Resume"); });
  // The menu is gone only after a frame.
  stepFrames(1);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  EXPECT_FALSE(GUI_Controller::pause);
  EXPECT_TRUE(GUI_Controller::resume);
  EXPECT_FALSE(GUI_Controller::gameover);
  EXPECT_EQ(engine.findObjectOfType<PausePanel>(), nullptr);
  EXPECT_EQ(ads->standardVideos, 0);
}

struct Leaving {
  const char* operation;
  const char* scene;
};

void PrintTo(const Leaving& c, std::ostream* out) { *out << c.operation; }

class LeavingPauseTest : public PausePanelTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingPauseTest, LoadsTheSceneAndShowsAVideoAd) {
  PausePanel& panel = pause();
  press([&] { panel.call(GetParam().operation); });
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  // Read before the next frame: Restart reloads the mission, which points ads at a new object
  // whose count is 0.
  EXPECT_EQ(ads->standardVideos, 1);
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), GetParam().scene);
  // Restart ends in a scene of the same name, so the vanished menu is the sign that it was loaded
  // again.
  EXPECT_EQ(engine.findObjectOfType<PausePanel>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingPauseTest,
                         ::testing::Values(Leaving{"Restart", "Mission"},
                                           Leaving{"MainhMenu", "MainMenu"}));

TEST_F(PausePanelTest, WithoutAnAdManagerThePauseHoldsAndTheSceneStillChanges) {
  withAdManager = false;
  PausePanel& panel = pause();
  // The single error comes from the failed interstitial. The freeze and the flags hold all the
  // same.
  EXPECT_EQ(errors(), 1u);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  EXPECT_TRUE(GUI_Controller::pause);
  EXPECT_FALSE(panel.adscaller);

  press([&] { panel.call("MainhMenu"); });
  // The video ad fails too, adding the second error, yet the scene change goes through.
  EXPECT_EQ(errors(), 2u);
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

TEST_F(PausePanelTest, SettingsOverThePauseMenuLetGameTimeRun) {
  PausePanel& panel = pause();
  press([&] { panel.call("OpenSettings"); });
  stepFrames(1);
  Settings* settings = engine.findObjectOfType<Settings>();
  ASSERT_NE(settings, nullptr);
  press([&] { settings->call("Close"); });
  // Read after the settings have closed, with the pause menu still open underneath; from here time
  // must advance.
  const double closedAt = engine.time().time;
  stepFrames(30);
  EXPECT_GT(engine.time().time, closedAt);
  EXPECT_NE(engine.findObjectOfType<PausePanel>(), nullptr);
}

}  // namespace
