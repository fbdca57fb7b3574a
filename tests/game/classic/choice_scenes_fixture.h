// The services the classic choice screens and briefings use, on a reference-sized screen
// (1024 x 768, so GUI rects read in reference units), and a build of ten scenes: "Menu" at
// index 0, "Level1".."Level8" at 1..8 and "GamePlay" at 9. A legacy overlay manager with a
// button sound sits in a scene object that survives loads; "Menus/Next" and "Menus/Back" are
// empty overlays. Quiet log, in-memory store, silent mixer, legacy statics reset.
//
//   auto& screen = addScreen<levelselect>();   // on a fresh object in the running scene
//   clickGui(rect.centre());                   // a pointer press and release, two frames
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/ui/gui.h"
#include "game/classic/mission_clock.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"

namespace game::classic::testing {

inline constexpr const char* kNextOverlay = "Next";
inline constexpr const char* kBackOverlay = "Back";

class ChoiceScenesTest : public ::testing::Test {
 protected:
  ChoiceScenesTest() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    device = &engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    input = &engine.provide(std::make_unique<engine::Input>());
    screen = &engine.provide(std::make_unique<engine::Screen>(engine::Screen{1024, 768}));
    renderSettings = &engine.provide(std::make_unique<engine::RenderSettings>());
    gui = &engine.provide(std::make_unique<engine::Gui>(engine));
    engine.provide(
        std::make_unique<engine::AudioMixer>(std::make_unique<engine::SilentAudioBackend>()));
    engine.templates().add(std::string("Menus/") + kNextOverlay, [](engine::GameObject&) {});
    engine.templates().add(std::string("Menus/") + kBackOverlay, [](engine::GameObject&) {});
    engine::SceneTable scenes{{"Menu", [](engine::Engine&) {}}};
    for (int level = 1; level <= 8; ++level) {
      scenes.push_back({"Level" + std::to_string(level), [](engine::Engine&) {}});
    }
    scenes.push_back({"GamePlay", [](engine::Engine&) {}});
    engine.setBuild("test", std::move(scenes));
    engine.loadSceneNow(0);
    addOverlayManager();
  }
  ~ChoiceScenesTest() override { engine::resetClassWideState(); }

  void addOverlayManager() {
    engine::GameObject& object = engine.createObject("UIManager");
    engine.keepOnSceneLoad(object);
    auto& sound = object.addComponent<engine::AudioSource>();
    sound.setClip(engine::makeTone("click", 880.0f, 0.1));
    buttonSound = &sound;
    object.addComponent<::UIManager>().buttonsound = sound;
  }

  template <class T>
  T& addScreen(const char* name = "Screen") {
    return engine.createObject(name).addComponent<T>();
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // A press and a release at `point` (screen pixels); the GUI pass of the second frame sees
  // the click.
  void clickGui(engine::Vec2 point) {
    input->setPointer(point, true);
    stepFrames(1);
    input->setPointer(point, false);
    stepFrames(1);
  }
  void pressKey(std::string_view key) {
    input->setKey(key, true);
    stepFrames(1);
    input->setKey(key, false);
  }

  // The commands of the last GUI pass of one kind.
  std::vector<engine::GuiCommand> drawn(engine::GuiCommand::Kind kind) const {
    std::vector<engine::GuiCommand> found;
    for (const auto& command : gui->commands()) {
      if (command.kind == kind) found.push_back(command);
    }
    return found;
  }
  int overlaysOpen(const char* name) const {
    int count = 0;
    for (const auto& root : engine.roots()) {
      if (root->alive() && root->name() == std::string(name) + "(Clone)") ++count;
    }
    return count;
  }
  // The scene running after one more frame (a pending switch happens at its end).
  std::string sceneAfterFrame() {
    stepFrames(1);
    return engine.activeSceneName();
  }

  static constexpr double kFrame = 1.0 / 60.0;

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Device* device = nullptr;
  engine::Input* input = nullptr;
  engine::Screen* screen = nullptr;
  engine::RenderSettings* renderSettings = nullptr;
  engine::Gui* gui = nullptr;
  engine::AudioSource* buttonSound = nullptr;
};

}  // namespace game::classic::testing
