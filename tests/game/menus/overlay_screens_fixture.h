// A quiet engine for the splash, pause and settings screens: in-memory store, headless device,
// silent mixer, input and UI events, and the templates "Menus/Loading", "Menus/Settings" and
// "Menus/PauseMenu". The build is "Splash" (index 0, scene content set by the test),
// "MainMenu" and "Mission" (menu music, an overlay manager with its button sound).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_clock.h"
#include "game/menus/pause_panel.h"
#include "game/menus/settings.h"
#include "game/menus/ui_manager.h"
#include "game/state/saved_keys.h"

namespace menus_testing {

// The settings overlay: four faces, on faces shown and off faces hidden as a template would.
inline void buildSettings(engine::GameObject& root) {
  engine::Engine& e = root.engine();
  root.addComponent<engine::Canvas>();
  auto& settings = root.addComponent<Settings>();
  auto face = [&](const char* name, bool shown) {
    auto& image = e.createObject(name, &root).addComponent<engine::Image>();
    image.setEnabled(shown);
    return engine::Ref<engine::Image>(image);
  };
  settings.musicON = face("musicON", true);
  settings.musicOff = face("musicOff", false);
  settings.soundON = face("soundON", true);
  settings.soundOff = face("soundOff", false);
}

class OverlayScreensTest : public ::testing::Test {
 protected:
  OverlayScreensTest() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    device = &engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    mixer = &engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    engine.templates().add("Menus/Loading",
                           [](engine::GameObject& root) { root.addComponent<engine::Canvas>(); });
    engine.templates().add("Menus/Settings", buildSettings);
    engine.templates().add("Menus/PauseMenu", [](engine::GameObject& root) {
      root.addComponent<engine::Canvas>();
      root.addComponent<::SniperMode::PausePanel>();
    });
    engine.setBuild("test", {{"Splash",
                              [this](engine::Engine& e) {
                                if (splash) splash(e);
                              }},
                             {"MainMenu", [](engine::Engine&) {}},
                             {"Mission", [this](engine::Engine& e) { buildMission(e); }}});
  }
  ~OverlayScreensTest() override { engine::resetClassWideState(); }

  // The menu music and the overlay manager; `withMusic` false leaves out the "menumusic" object.
  void buildMission(engine::Engine& e) {
    if (withMusic) {
      engine::GameObject& music = e.createObject("Music");
      music.setTag(Settings::kMusicTag);
      bgmusic = &music.addComponent<engine::AudioSource>();
    }
    engine::GameObject& managerObject = e.createObject("UIManager");
    auto& manager = managerObject.addComponent<::SniperMode::UIManager>();
    buttonsound = &managerObject.addComponent<engine::AudioSource>();
    buttonsound->setClip(engine::makeTone("click", 880.0f, 1.0));
    manager.buttonsound = buttonsound;
    if (addToMission) addToMission(e);
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  void openMission() {
    engine.loadSceneNow(2);
    stepFrames(1);
  }
  // Opens "Menus/<name>" as the overlay manager does and runs its first frame.
  template <class T>
  T& open(const char* name) {
    ::SniperMode::UIManager::InstantitatePrefab(name);
    stepFrames(1);
    return *engine.findObjectOfType<T>();
  }
  // Runs `handler` as the engine runs a button handler.
  template <class F>
  void press(F&& handler) {
    engine.guard("button", std::forward<F>(handler));
  }
  std::size_t errors() { return engine.log().count(engine::LogKind::Error); }

  static constexpr double kFrame = 1.0 / 60.0;

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Device* device = nullptr;
  engine::AudioMixer* mixer = nullptr;
  engine::AudioSource* bgmusic = nullptr;
  engine::AudioSource* buttonsound = nullptr;
  bool withMusic = true;
  std::function<void(engine::Engine&)> splash;        // the "Splash" scene's content
  std::function<void(engine::Engine&)> addToMission;  // more "Mission" content
};

}  // namespace menus_testing
