// The windowed game for tests that look at or click on its real window: one build on a fresh
// store under a virtual display (Xvfb when there is no DISPLAY), with the automation driver
// beside it for scenes and frames. A test skips when no display or no window can be had.
//
//   class MyTest : public app::testing::WindowedGameFixture {};
//   startGame("hunt", "my-test");     // the store lives in a temp folder named after both
//   must({{"cmd", "step"}, {"frames", 10}});
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/automation.h"
#include "app/game.h"
#include "engine/core/class_wide_state.h"
#include "tests/engine/render/gl/virtual_display.h"

namespace app::testing {

class WindowedGameFixture : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  void SetUp() override {
    if (!display_.available()) GTEST_SKIP() << display_.problem();
  }
  void TearDown() override {
    driver_.reset();
    game_.reset();
    std::filesystem::remove_all(dir_);
    engine::resetClassWideState();
  }

  // Starts `build` in a window on a fresh store (seed 3), skipping the test without a window.
  void startGame(const std::string& build, const std::string& folder) {
    dir_ = std::filesystem::temp_directory_path() /
           ("wildscope-" + folder + "-" + build + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Options options;
    options.build = build;
    options.automation = true;
    options.seed = 3;
    options.prefsPath = (dir_ / "prefs.sqlite").string();
    game_ = std::make_unique<Game>(options, WILDSCOPE_SOURCE_CONTENT_DIR, false);
    if (!game_->windowed()) GTEST_SKIP() << "no window could be opened";
    game_->engine().log().setEcho(false);
    driver_ = std::make_unique<AutomationDriver>(*game_);
  }

  json send(const json& command) { return json::parse(driver_->handle(command.dump())); }
  // The driver's answer, failing the test unless it says ok.
  json must(const json& command) {
    json answer = send(command);
    EXPECT_EQ(answer["ok"], true) << command.dump() << ": " << answer.value("error", "");
    return answer;
  }
  std::string step(int frames = 1) { return must({{"cmd", "step"}, {"frames", frames}})["scene"]; }

  wildscope::testing::VirtualDisplay display_;
  std::filesystem::path dir_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<AutomationDriver> driver_;
};

}  // namespace app::testing
