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

#include "content/builds.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/ads/adds_mobile_control.h"
#include "game/menus/ui_manager.h"
#include "game/ride/game_manager.h"
#include "game/state/constants.h"
#include "kits/ads/ads.h"
#include "kits/assault/assault.h"

namespace content::ride::testing {

inline const std::filesystem::path kContentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
inline constexpr double kFrame = 1.0 / 60.0;

class RideFixture : public ::testing::Test {
 protected:
  RideFixture() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    engine::providePlatform(engine, engine::Prefs::inMemory(), {.headless = true});
    const kit::AdSettings& ads = engine.provide(
        std::make_unique<kit::AdSettings>(kit::loadAdSettings(kContentDir / "data" / "ads.json")));
    engine.provide(std::make_unique<kit::MainAdSdk>(engine, ads.mainSdk));
    engine.provide(std::make_unique<kit::ZoneVideoSdk>(engine, ads.zoneSdk)).initialize();
    content::installBuild(engine, "ride", kContentDir);
    ui = &engine.service<engine::UiEvents>();
    prefs = &engine.service<engine::Prefs>();
  }
  ~RideFixture() override { engine::resetClassWideState(); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  bool stepUntilScene(const char* scene, double seconds) {
    for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
      engine.step(kFrame);
      if (engine.activeSceneName() == scene) {
        engine.step(kFrame);
        return true;
      }
    }
    return false;
  }
  bool click(const char* handler, std::optional<engine::OpArg> arg = std::nullopt) {
    engine::Button* found = ui->findButton(handler, arg);
    return found && ui->press(*found);
  }
  const std::string& text(const char* path) {
    engine::GameObject* object = engine.objectAtPath(path);
    if (!object) throw std::runtime_error(std::string("no object ") + path);
    return object->requireComponent<engine::Text>().text;
  }
  std::string errors() {
    std::string out;
    for (const engine::LogLine& line : engine.log().lines()) {
      if (line.kind == engine::LogKind::Error) out += line.text + "\n";
    }
    return out;
  }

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

  engine::Engine engine;
  engine::UiEvents* ui = nullptr;
  engine::Prefs* prefs = nullptr;
};

}  // namespace content::ride::testing
