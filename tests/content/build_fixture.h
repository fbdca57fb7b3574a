// One build on an engine with the services the executable provides (the platform, headless, on
// an in-memory store, and the ad SDK stand-ins over the shipped ads.json), stepped at 60 frames a
// second, with every class-wide record reset before and after.
//
//   class HuntGameTest : public BuildTest { HuntGameTest() : BuildTest("hunt") {} };
//   ASSERT_TRUE(stepUntilScene("MainMenu", 5.0));
//   ASSERT_TRUE(click("Hunt"));              // a real press of the active button bound to Hunt
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/builds.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "kits/ads/ads.h"

namespace content::testing {

inline const std::filesystem::path kContentDir = WILDSCOPE_SOURCE_CONTENT_DIR;
inline constexpr double kFrame = 1.0 / 60.0;

class BuildTest : public ::testing::Test {
 protected:
  explicit BuildTest(const char* build) {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    engine::providePlatform(engine, engine::Prefs::inMemory(), {.headless = true});
    kit::installAds(engine, kContentDir / "data" / "ads.json");
    content::installBuild(engine, build, kContentDir);
    ui = &engine.service<engine::UiEvents>();
    prefs = &engine.service<engine::Prefs>();
  }
  ~BuildTest() override { engine::resetClassWideState(); }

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
