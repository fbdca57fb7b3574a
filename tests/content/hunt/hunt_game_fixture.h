// The hunt build on an engine with the services the executable provides (see BuildTest).
//
//   openScene("MainMenu");                  // loaded and its first frame run
//   ASSERT_TRUE(click("Hunt"));              // a real press of the active button bound to Hunt
//   stepFrames(1);                           // a load by name switches at the end of the frame
#pragma once

#include <gtest/gtest.h>

#include "game/ads/adds_mobile_control.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/main_menus.h"
#include "game/menus/ui_manager.h"
#include "game/mission/gameover.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/assault/assault.h"
#include "tests/content/build_fixture.h"

namespace content::testing {

class HuntGameTest : public BuildTest {
 protected:
  HuntGameTest() : BuildTest("hunt") {}

  void openScene(const char* scene) {
    engine.loadSceneNow(engine.sceneIndex(scene));
    stepFrames(1);
  }
  // The splash's first frame: the ad manager starts and outlives every later scene.
  void startAdManager() {
    openScene("Splash");
    ASSERT_TRUE(SniperMode::AddsMobileControl::instance);
  }
};

}  // namespace content::testing
