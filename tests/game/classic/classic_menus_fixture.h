// The classic flow's menu scenes, small: every service a headless run has (a silent mixer so
// tests can count the sounds that started), a build of the scenes the classic menus load, and
// taps aimed in reference units of a 1024 x 768 layout and scaled to the screen.
//
//   setScreen(2048, 1536);
//   openScene(kMenuScene);                  // builds the menu the test set in buildMenu
//   tap(menu->playRect().centre());         // a press and release inside one frame
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"
#include "game/menus/loading_image.h"

namespace game::classic::testing {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kNewmenu = "Newmenu";
inline constexpr const char* kAnimalSelection = "AnimalSelection";
inline constexpr const char* kGunSelection = "GunSelection";

class ClassicMenusTest : public ::testing::Test {
 protected:
  ClassicMenusTest() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    device = &engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    input = &engine.provide(std::make_unique<engine::Input>());
    engine::provideRenderServices(engine, 1024, 768);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    speakers = backend.get();
    engine.provide(std::make_unique<engine::AudioMixer>(std::move(backend)));
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    gui = &engine.provide(std::make_unique<engine::Gui>(engine));
    physics = &engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    auto empty = [](engine::Engine&) {};
    engine.setBuild("classic-test", {{kMenuScene, [this](engine::Engine&) { buildMenu(); }},
                                     {kLevelSelection, empty},
                                     {kNewmenu, empty},
                                     {kAnimalSelection, empty},
                                     {kGunSelection, empty}});
  }
  ~ClassicMenusTest() override { engine::resetClassWideState(); }

  void setScreen(int width, int height) {
    auto& screen = engine.service<engine::Screen>();
    screen.width = width;
    screen.height = height;
  }
  engine::Vec2 screenScale() const {
    const auto& screen = engine.service<engine::Screen>();
    return {static_cast<float>(screen.width) / 1024.0f, static_cast<float>(screen.height) / 768.0f};
  }

  // Loads the scene and runs its first frame.
  void openScene(const char* name) {
    engine.loadSceneNow(engine.sceneIndex(name));
    stepFrames(1);
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // Steps whole frames until game time has reached `seconds` from now.
  void stepSeconds(double seconds) {
    const double until = engine.time().time + seconds;
    while (engine.time().time + 1e-9 < until) engine.step(kFrame);
  }

  // A press and its release between two frames, at a point of the reference layout.
  void tap(engine::Vec2 reference) { tapScreen(reference * screenScale()); }
  void tapScreen(engine::Vec2 pixels) {
    input->setPointer(pixels, true);
    input->setPointer(pixels, false);
    stepFrames(1);
  }
  void pressBackKey() {
    input->setKey(engine::kBackKey, true);
    stepFrames(1);
    input->setKey(engine::kBackKey, false);
    stepFrames(1);
  }

  // The GUI commands of the last frame drawn with a background picture of that name.
  std::vector<engine::GuiCommand> drawnWith(const std::string& picture) const {
    std::vector<engine::GuiCommand> found;
    for (const auto& command : gui->commands()) {
      if (command.texture == picture || command.style.background == picture)
        found.push_back(command);
    }
    return found;
  }
  bool drawn(const std::string& picture) const { return !drawnWith(picture).empty(); }
  std::vector<std::string> labels() const {
    std::vector<std::string> texts;
    for (const auto& command : gui->commands()) {
      if (command.kind == engine::GuiCommand::Kind::Label) texts.push_back(command.text);
    }
    return texts;
  }

  int soundsStarted() const { return speakers->startedCount(); }
  const std::string& activeScene() const { return engine.activeSceneName(); }

  static constexpr double kFrame = 1.0 / 60.0;

  std::function<void()> buildMenu = [] {};
  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Device* device = nullptr;
  engine::Input* input = nullptr;
  engine::SilentAudioBackend* speakers = nullptr;
  engine::Gui* gui = nullptr;
  engine::PhysicsWorld* physics = nullptr;
};

}  // namespace game::classic::testing
