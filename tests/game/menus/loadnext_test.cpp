/*
 * Steps the splash screen's loader frame by frame through a scene built in code, checking when it
 * hands over to the menu and what happens without hints. The scene is built on each start(), so a
 * test changes the hints before calling it.
 */
#include "game/menus/loadnext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menus/overlay_screens_fixture.h"

namespace {

using Splash = ::SniperMode::loadnext;

// The splash scene: a cover, an empty loading bar, a hint text and an intro video of 3 s.
class SplashTest : public menus_testing::OverlayScreensTest {
 protected:
  SplashTest() {
    // Captures the fixture and not the list, so the hints are read when scene 0 loads.
    splash = [this](engine::Engine& e) {
      engine::GameObject& root = e.createObject("Splash");
      root.addComponent<engine::Canvas>();
      auto& loader = root.addComponent<Splash>();
      loader.Hints = hints;
      loader.HintText = e.createObject("Hint", &root).addComponent<engine::Text>();
      loader.BG = e.createObject("BG", &root).addComponent<engine::Image>();
      auto& bar = e.createObject("LoadingBar", &root).addComponent<engine::Image>();
      bar.setFillAmount(0.0f);
      loader.LoadingBar = bar;
      auto& intro = e.createObject("Video", &root).addComponent<engine::VideoPlayer>();
      intro.length = kVideoLength;
      loader.video = intro;
    };
  }
  // Each call loads scene 0 afresh; a reference from an earlier call must not be used after it.
  Splash& start() {
    engine.loadSceneNow(0);
    return *engine.findObjectOfType<Splash>();
  }

  static constexpr double kVideoLength = 3.0;
  std::vector<std::string> hints{"Aim for the head", "Stay downwind"};
};

TEST_F(SplashTest, TheMenuLoadStartsTheFrameAfterTheVideoPasses99Percent) {
  Splash& loader = start();
  EXPECT_TRUE(device->keepScreenAwake());
  // A stopped clock is set on purpose: the loader's first frame has to bring it back to 1.
  engine.setTimeScale(0.0);
  stepFrames(1);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  EXPECT_TRUE(loader.video->isPlaying());
  EXPECT_TRUE(loader.BG->enabled());

  stepFrames(1);
  EXPECT_FALSE(loader.BG->enabled());  // hidden from the first frame the video time is above 0
  // The threshold is 0.99 * 3 = 2.97 s. The loop ends on the frame that passes it, with the loader
  // still enabled; the load follows one frame later.
  while (loader.video->time() <= 0.99 * kVideoLength) {
    ASSERT_TRUE(loader.enabled()) << "loaded early at " << loader.video->time();
    stepFrames(1);
  }
  EXPECT_TRUE(loader.enabled());
  EXPECT_NEAR(loader.LoadingBar->fillAmount(), loader.video->time() / kVideoLength, 1e-6);
  stepFrames(1);
  EXPECT_FALSE(loader.enabled());      // loadmenu ran and stopped the per-frame step
  EXPECT_FALSE(loader.BG->enabled());  // shown by loadmenu, hidden again in the same frame
  stepFrames(4);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(SplashTest, WithOneHintThatHintIsShown) {
  hints = {"Stay downwind"};
  // Several seeds, because the single hint must come up whatever the random draw gives.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    engine.random().reseed(seed);
    Splash& loader = start();
    stepFrames(1);
    EXPECT_EQ(loader.HintText->text, "Stay downwind");
  }
}

TEST_F(SplashTest, WithoutHintsTheSplashStaysAndTheMenuNeverLoads) {
  hints.clear();
  Splash& loader = start();
  engine.setTimeScale(0.5);
  stepFrames(600);
  // One error over 600 frames shows the failure is not repeated per frame. The time scale, video
  // and bar stay untouched because the start-up stops before reaching them.
  EXPECT_EQ(errors(), 1u);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.5);
  EXPECT_FALSE(loader.video->isPlaying());
  EXPECT_FLOAT_EQ(loader.LoadingBar->fillAmount(), 0.0f);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
}

}  // namespace
