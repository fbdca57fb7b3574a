// A quiet engine with the services the mission HUD and the outcome overlays use (in-memory
// preference store, audio mixer, input, UI events), stepped at a fixed frame duration. Overlay
// templates registered with countOpened() only count how often they were opened. Every
// class-wide record these components touch starts and ends at its initial values.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/menus/ui_manager.h"
#include "game/mission/gameover.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"

namespace game::mission::testing {

class MissionUiTest : public ::testing::Test {
 protected:
  MissionUiTest() {
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    mixer = &engine.provide(std::make_unique<engine::AudioMixer>());
    input = &engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    engine::resetClassWideState();
  }
  ~MissionUiTest() override { engine::resetClassWideState(); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  // Registers an empty template at `path` that counts its instantiations.
  void countOpened(const std::string& path) {
    engine.templates().add(path, [this, path](engine::GameObject&) { ++opened_[path]; });
  }
  int opened(const std::string& path) const {
    auto found = opened_.find(path);
    return found == opened_.end() ? 0 : found->second;
  }

  bool loggedError(std::string_view text) {
    return engine.log().contains(text, engine::LogKind::Error);
  }

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::AudioMixer* mixer = nullptr;
  engine::Input* input = nullptr;

 private:
  std::map<std::string, int> opened_;
};

}  // namespace game::mission::testing
