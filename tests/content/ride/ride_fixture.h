// The ride build on an in-memory store, headless, stepped frame by frame at 60 frames a second:
// clicks on the UI, scene waits, the rider and its level.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/ads/adds_mobile_control.h"
#include "game/menus/ui_manager.h"
#include "game/ride/game_manager.h"
#include "game/state/constants.h"
#include "kits/assault/assault.h"
#include "tests/content/build_fixture.h"

namespace content::ride::testing {

using content::testing::kContentDir;
using content::testing::kFrame;

class RideFixture : public content::testing::BuildTest {
 protected:
  RideFixture() : BuildTest("ride") {}

  // From the splash to the main menu with the privacy notice accepted.
  void reachMainMenu() {
    engine.loadSceneNow(0);
    ASSERT_TRUE(stepUntilScene("MainMenu", 5.0));
    ASSERT_TRUE(click("Accept"));
    stepFrames(1);
  }
  // From the mode menu through the chosen list into the play scene, level `level`.
  void startRide(const char* mode, int level) {
    ASSERT_TRUE(click(mode));
    stepFrames(1);
    ASSERT_TRUE(click("SelectLevel", engine::OpArg(level)));
    if (std::string(mode) == "Mode2") {
      ASSERT_TRUE(click("Next"));
    }
    ASSERT_TRUE(stepUntilScene("GamePlay", 1.0));
    stepSeconds(0.3);  // the level starts 0.1 s in, then the bike is put down
  }

  engine::GameObject& rider() {
    engine::GameObject* found = engine.findWithTag("Player");
    if (!found) throw std::runtime_error("no rider");
    return *found;
  }
  // Carries the rider to `at` and lets a second of game time pass there.
  void warpRider(engine::Vec3 at) {
    engine::GameObject& bike = rider();
    auto& body = bike.requireComponent<engine::RigidBody>();
    body.setKinematic(true);
    bike.transform().setPosition(at);
    bike.transform().setRotation(engine::kIdentity);
    stepSeconds(1.1);
  }
  int clones(const std::string& name) {
    int count = 0;
    engine.forEachObject([&](engine::GameObject& o) { count += o.name() == name ? 1 : 0; }, true);
    return count;
  }
};

}  // namespace content::ride::testing
