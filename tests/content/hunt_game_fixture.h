// The hunt build on an engine with the services the executable provides (the platform, headless,
// on an in-memory store, and the ad SDK stand-ins over the shipped ads.json), with every class-wide
// record reset before and after.
//
//   openScene("MainMenu");                  // loaded and its first frame run
//   ASSERT_TRUE(click("Hunt"));              // a real press of the active button bound to Hunt
//   stepFrames(1);                           // a load by name switches at the end of the frame
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/builds.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/ads/adds_mobile_control.h"
#include "game/classic/gui_controller.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/menus/main_menus.h"
#include "game/menus/ui_manager.h"
#include "game/mission/gameover.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/ads/ads.h"
#include "kits/assault/assault.h"

namespace content::testing {

inline const std::filesystem::path kContentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
inline constexpr double kFrame = 1.0 / 60.0;

class HuntGameTest : public ::testing::Test {
 protected:
  HuntGameTest() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    engine::providePlatform(engine, engine::Prefs::inMemory(), {.headless = true});
    const kit::AdSettings& ads = engine.provide(
        std::make_unique<kit::AdSettings>(kit::loadAdSettings(kContentDir / "data" / "ads.json")));
    engine.provide(std::make_unique<kit::MainAdSdk>(engine, ads.mainSdk));
    engine.provide(std::make_unique<kit::ZoneVideoSdk>(engine, ads.zoneSdk)).initialize();
    content::installBuild(engine, "hunt", kContentDir);
    ui = &engine.service<engine::UiEvents>();
    prefs = &engine.service<engine::Prefs>();
  }
  ~HuntGameTest() override { engine::resetClassWideState(); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Steps until `scene` runs (and one frame more, its first); false after `seconds` without it.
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
  void openScene(const char* scene) {
    engine.loadSceneNow(engine.sceneIndex(scene));
    stepFrames(1);
  }
  // The splash's first frame: the ad manager starts and outlives every later scene.
  void startAdManager() {
    openScene("Splash");
    ASSERT_TRUE(SniperMode::AddsMobileControl::instance);
  }

  engine::Button* button(const char* handler, std::optional<engine::OpArg> arg = std::nullopt) {
    return ui->findButton(handler, arg);
  }
  bool click(const char* handler, std::optional<engine::OpArg> arg = std::nullopt) {
    engine::Button* found = button(handler, arg);
    return found && ui->press(*found);
  }
  engine::GameObject& object(const char* path) {
    engine::GameObject* found = engine.objectAtPath(path);
    if (!found) throw std::runtime_error(std::string("no object ") + path);
    return *found;
  }
  const std::string& text(const char* path) {
    return object(path).requireComponent<engine::Text>().text;
  }

  std::string errors() {
    std::string out;
    for (const engine::LogLine& line : engine.log().lines()) {
      if (line.kind == engine::LogKind::Error) out += line.text + "\n";
    }
    return out;
  }

  engine::Engine engine;
  engine::UiEvents* ui = nullptr;
  engine::Prefs* prefs = nullptr;
};

}  // namespace content::testing
